/*
 * Turns script text into a flat list of input steps, one line at a time. ParseLine splits off the
 * time and the verb, Event checks the verb's arguments, and each resulting step goes through Push,
 * which enforces the step limit and sets the step's time. A failed check writes its message
 * through Fail and returns false, which travels up to ParseInputScript; that stops at the first
 * bad line and returns no steps. The parser remembers the last time between lines, so they must be
 * given in file order.
 */
#include "engine/platform/InputScript.h"

#include <cmath>
#include <sstream>

namespace tw {

namespace {

// Accepts a word only if stod uses all of it: "1.5x" stops after three of four characters and is
// refused. stod throws on words that are no number or out of range, which the catch turns into
// false, and infinity and NaN are refused too.
bool Number(const std::string& word, double& out) {
    try {
        size_t used = 0;
        out = std::stod(word, &used);
        return used == word.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// The words of a line after the time and the verb, and the raw rest (for text).
struct Line {
    std::vector<std::string> args;
    std::string rest;
};

// Holds references to the file name and the step list, so both must outlive it. Steps pushed
// before a failure stay in the list.
class Parser {
public:
    Parser(const std::string& file, std::vector<InputStep>& steps) : _file(file), _steps(steps) {}

    bool ParseLine(const std::string& raw, int number, std::string& error) {
        _number = number;
        std::string line = raw;
        // getline leaves the carriage return of a CRLF line in place, and without this it would
        // become part of the typed text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream in(line);
        std::string timeWord, verb;
        // Only a # that starts the first word makes a comment; later in a line it is ordinary
        // text.
        if (!(in >> timeWord) || timeWord[0] == '#') return true;
        double at = 0;
        if (!Number(timeWord, at) || at < 0) return Fail(error, "the time '" + timeWord + "' is not a number of seconds of 0 or more");
        // Equal times are allowed, so several lines may share one time and still run in order.
        if (at < _lastTime) return Fail(error, "the time " + timeWord + " comes before the previous line's");
        _lastTime = at;
        if (!(in >> verb)) return Fail(error, "an event is missing after the time");
        Line l;
        std::getline(in, l.rest);
        size_t start = l.rest.find_first_not_of(" \t");
        // Only the blanks before the text are dropped; inner and trailing ones are kept and typed.
        l.rest = start == std::string::npos ? std::string() : l.rest.substr(start);
        std::istringstream words(l.rest);
        for (std::string w; words >> w;) l.args.push_back(w);
        // Set anew for each line, so that Push gives the line's time to its first step only.
        _first = true;
        _at = at;
        return Event(verb, l, error);
    }

private:
    bool Event(const std::string& verb, const Line& l, std::string& error) {
        using K = InputStep::Kind;
        std::vector<double> n;
        if (verb == "move") {
            if (!Numbers(l, 2, 2, n, "move X Y", error)) return false;
            return Add(K::Move, {static_cast<float>(n[0]), static_cast<float>(n[1])}, {}, error);
        }
        if (verb == "down" || verb == "up" || verb == "click") {
            // An optional last word names the button: left (the pointer, by default), right, middle.
            Line xy = l;
            MouseButton button = MouseButton::Left;
            // The last word is read as a button only when there are exactly three. With "down 5
            // right" the word "right" is taken for Y and refused as not a number.
            if (l.args.size() == 3) {
                std::optional<MouseButton> named = MouseButtonNamed(l.args[2]);
                if (!named) return Fail(error, "'" + l.args[2] + "' is not a mouse button (left, right, middle)");
                button = *named;
                xy.args.pop_back();
            }
            if (!Numbers(xy, 2, 2, n, verb + " X Y [left|right|middle]", error)) return false;
            Vector2 p{static_cast<float>(n[0]), static_cast<float>(n[1])};
            // A click runs both this line and the next, "down" stops after the press, and "up"
            // skips the press.
            if (verb != "up" && !AddPress(K::Press, p, button, error)) return false;
            return verb == "down" || AddPress(K::Release, p, button, error);
        }
        if (verb == "drag") {
            if (!Numbers(l, 4, 5, n, "drag X1 Y1 X2 Y2 [MOVES]", error)) return false;
            double moves = n.size() == 5 ? n[4] : 10;
            // DragSteps would silently clamp the count, so a bad one is refused here, which also
            // keeps the later cast to int in range.
            if (moves < 1 || moves > InputSimulator::kMaxDragMoves || moves != std::floor(moves))
                return Fail(error, "drag MOVES must be a whole number from 1 to " +
                                       std::to_string(InputSimulator::kMaxDragMoves));
            // "drag 0 0 100 0 4" becomes six steps: a press at x 0, moves to 25, 50, 75 and 100,
            // and a release at 100.
            for (InputStep& step : DragSteps({static_cast<float>(n[0]), static_cast<float>(n[1])},
                                             {static_cast<float>(n[2]), static_cast<float>(n[3])},
                                             static_cast<int>(moves)))
                if (!Push(std::move(step), error)) return false;
            return true;
        }
        if (verb == "wheel") {
            if (!Numbers(l, 1, 2, n, "wheel DY [DX]", error)) return false;
            // The script gives the vertical amount first, but the vector wants x first: "wheel -1
            // 2" becomes (2, -1).
            return Add(K::Wheel, {static_cast<float>(n.size() == 2 ? n[1] : 0), static_cast<float>(n[0])}, {}, error);
        }
        if (verb == "key" || verb == "keydown" || verb == "keyup") {
            if (l.args.size() != 1) return Fail(error, verb + " needs one key name");
            if (verb == "keyup") return Add(K::KeyUp, {}, l.args[0], error);
            if (!Add(K::KeyDown, {}, l.args[0], error)) return false;
            return verb == "keydown" || Add(K::KeyUp, {}, l.args[0], error);
        }
        if (verb == "text") {
            if (l.rest.empty()) return Fail(error, "text needs the text to type");
            // Uses the raw rest instead of the split words, so runs of blanks inside the text
            // survive.
            return Add(K::Text, {}, l.rest, error);
        }
        if (verb == "quit") {
            if (!Numbers(l, 0, 1, n, "quit [CODE]", error)) return false;
            double code = n.empty() ? 0 : n[0];
            // POSIX systems pass on only eight bits of an exit status, so a larger code would
            // arrive changed.
            if (code != std::floor(code) || code < 0 || code > 255) return Fail(error, "quit CODE must be a whole number from 0 to 255");
            InputStep s;
            s.kind = K::Quit;
            s.code = static_cast<int>(code);
            return Push(std::move(s), error);
        }
        return Fail(error, "unknown event '" + verb + "' (move, down, up, click, drag, wheel, key, keydown, keyup, text, quit)");
    }

    // Appends to out, so the caller passes an empty vector; after success it holds between min and
    // max values, which makes the callers' indexing valid.
    bool Numbers(const Line& l, size_t min, size_t max, std::vector<double>& out, const std::string& form,
                 std::string& error) {
        if (l.args.size() < min || l.args.size() > max) return Fail(error, "expected " + form);
        for (auto& w : l.args) {
            double v = 0;
            if (!Number(w, v)) return Fail(error, "'" + w + "' is not a number (expected " + form + ")");
            out.push_back(v);
        }
        return true;
    }

    bool Add(InputStep::Kind kind, Vector2 v, std::string text, std::string& error) {
        InputStep s;
        s.kind = kind;
        s.value = v;
        s.text = std::move(text);
        return Push(std::move(s), error);
    }

    bool AddPress(InputStep::Kind kind, Vector2 v, MouseButton button, std::string& error) {
        InputStep s;
        s.kind = kind;
        s.value = v;
        s.button = button;
        return Push(std::move(s), error);
    }

    // The time passed in with a step is overwritten here. A click at 2.5 seconds gives a press
    // with at 2.5 and a release with at -1, which is due as soon as its turn comes.
    bool Push(InputStep s, std::string& error) {
        if (_steps.size() >= kMaxInputScriptSteps)
            return Fail(error, "more than " + std::to_string(kMaxInputScriptSteps) + " input steps");
        // The line's first step waits for its time; the others follow it frame by frame.
        s.at = _first ? _at : -1;
        _first = false;
        _steps.push_back(std::move(s));
        return true;
    }

    bool Fail(std::string& error, const std::string& reason) {
        error = _file + ":" + std::to_string(_number) + ": " + reason;
        return false;
    }

    const std::string& _file;
    std::vector<InputStep>& _steps;
    int _number = 0;
    double _lastTime = 0;
    double _at = 0;
    bool _first = true;
};

}  // namespace

// The size is checked before any parsing, and the step limit is checked separately because a short
// drag line can expand to over a thousand steps.
PlatformResult<std::vector<InputStep>> ParseInputScript(const std::string& text, const std::string& file) {
    if (text.size() > kMaxInputScriptBytes)
        return {PlatformCode::TooLarge,
                file + ": larger than the " + std::to_string(kMaxInputScriptBytes) + "-byte limit of input scripts"};
    std::vector<InputStep> steps;
    Parser parser(file, steps);
    std::istringstream in(text);
    int number = 0;
    std::string error;
    for (std::string line; std::getline(in, line);)
        if (!parser.ParseLine(line, ++number, error))
            return {steps.size() >= kMaxInputScriptSteps ? PlatformCode::TooLarge : PlatformCode::Malformed, error};
    return steps;
}

}  // namespace tw
