// Sequences: placement of parts, callbacks at their exact times under a fixed step, nesting,
// loops of a whole sequence.
#include <gmock/gmock.h>

#include "TweenFixture.h"

using namespace twtest;
using ::testing::ElementsAre;

namespace {

// GoogleTest builds a new fixture for each test, so the three values, the journal and the clock
// start afresh every time.
class SequenceTest : public TweenTest {
protected:
    // Targets of the tweened parts. They start at 0 and are tweened to 1, so under the fixture's
    // linear ease a value reads as the fraction of its part that has played.
    float a = 0, b = 0, c = 0;
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceTheParts) {
    auto& s = tw::Tweens::NewSequence();
    s.Append(FloatTween(a, 1, 0.5f))           // 0 .. 0.5
        .Join(FloatTween(b, 1, 0.25f))         // 0 .. 0.25
        .AppendInterval(0.25f)                 // .. 0.75
        .Append(FloatTween(c, 1, 0.5f))        // 0.75 .. 1.25
        .InsertCallback(0.375f, Note("insert"))
        .AppendCallback(Note("end"))
        .OnComplete(Note("complete"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    // Time 0.25: a has played 0.25 of its 0.5 s, while b, joined at the same start, has just
    // ended.
    Step(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1);
    Step(4);  // 0.75
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_EQ(c, 0);
    Step(2);
    EXPECT_FLOAT_EQ(c, 0.5f);
    // Two of these four steps reach 1.25. The other two show that nothing fires again after
    // completion. The end callback sits on the last instant and still runs before OnComplete.
    Step(4);
    EXPECT_THAT(journal, ElementsAre("0.375 insert", "1.25 end", "1.25 complete"));
}

// A delay set on a part becomes a gap in the timeline: the sequence ends at 1, so c starts at 1 +
// 0.25 and the whole lasts 1.5.
TEST_F(SequenceTest, PrependMovesEverythingLaterAndDelaysBecomePlaces) {
    auto& s = tw::Tweens::NewSequence();
    s.Append(FloatTween(a, 1, 0.5f))
        .Prepend(FloatTween(b, 1, 0.25f))  // b 0 .. 0.25, a 0.25 .. 0.75
        .PrependInterval(0.25f)            // b 0.25 .. 0.5, a 0.5 .. 1
        .Append(FloatTween(c, 1, 0.25f).SetDelay(0.25f));  // c 1.25 .. 1.5
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    // At 0.375, b has played 0.125 of its 0.25 s after the prepended gap, and a still has 0.125 s
    // to wait.
    Step(3);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(a, 0);
    Step(3);  // 0.75
    EXPECT_FLOAT_EQ(a, 0.5f);
    Step(4);  // 1.25
    EXPECT_EQ(c, 0);
    Step(1);
    EXPECT_FLOAT_EQ(c, 0.5f);
}

// The inner sequence is placed at 0.5, after a, and its callbacks keep their offsets from there: 0
// becomes 0.5 and 0.25 becomes 0.75. "between" is added last but fires in the middle, because time
// decides the order, not the order of adding.
TEST_F(SequenceTest, NestedSequencesFireTheirCallbacksAtTheirTimesAndInOrder) {
    auto& inner = tw::Tweens::NewSequence();
    inner.AppendCallback(Note("inner start"))
        .Append(FloatTween(b, 1, 0.25f))
        .AppendCallback(Note("inner end"))
        .OnComplete(Note("inner complete"));
    auto& outer = tw::Tweens::NewSequence();
    outer.AppendCallback(Note("outer start"))
        .Append(FloatTween(a, 1, 0.5f))
        .Append(inner)
        .InsertCallback(0.625f, Note("between"))
        .OnStepComplete(Note("outer step"))
        .OnComplete(Note("outer complete"));
    // 12 steps make 1.5 s, twice the outer duration of 0.75, so a callback that fired twice would
    // show in the journal.
    Step(12);
    // A callback at time 0 runs in the first frame, which the journal stamps 0.125. At 0.75 the
    // inner sequence finishes completely before the outer one reports its step and then its
    // completion.
    EXPECT_THAT(journal, ElementsAre("0.125 outer start", "0.5 inner start", "0.625 between", "0.75 inner end",
                                     "0.75 inner complete", "0.75 outer step", "0.75 outer complete"));
    EXPECT_EQ(b, 1);
}

TEST_F(SequenceTest, ALongFrameFiresEveryCallbackItCrossesInTimeOrder) {
    auto& s = tw::Tweens::NewSequence();
    s.InsertCallback(0.5f, Note("half"))
        .InsertCallback(0.25f, Note("quarter"))
        .Append(FloatTween(a, 1, 1))
        .InsertCallback(1, Note("one"));
    // One frame of 5 s jumps over the whole 1 s timeline. All lines carry the stamp 5, so their
    // order is the evidence: "quarter" comes before "half" although it was inserted after it.
    Step(1, 5);
    EXPECT_THAT(journal, ElementsAre("5 quarter", "5 half", "5 one"));
    EXPECT_EQ(a, 1);
}

// The mark sits at the middle of a 0.5 s pass, so it is crossed once in each of the three passes,
// also on the way back: 0.25, 0.75 and 1.25. The steps at 0.5, 1 and 1.5 fall on the turning
// points.
TEST_F(SequenceTest, YoyoLoopsRunTheTimelineBackAndFireCallbacksOnEachPass) {
    auto& s = tw::Tweens::NewSequence();
    s.Append(FloatTween(a, 1, 0.5f)).InsertCallback(0.25f, Note("mark")).SetLoops(3, tw::LoopType::Yoyo);
    s.OnStepComplete(Note("step"));
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        Step(1, 0.25f);
        seen.push_back(a);
    }
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1, 0.5f, 0, 0.5f, 1}));
    EXPECT_THAT(journal, ElementsAre("0.25 mark", "0.5 step", "0.75 mark", "1 step", "1.25 mark", "1.5 step"));
}

TEST_F(SequenceTest, RestartLoopsRewindThePartsAndFireStartCallbacksAgain) {
    auto& s = tw::Tweens::NewSequence();
    s.AppendCallback(Note("begin")).Append(FloatTween(a, 1, 0.5f)).SetLoops(2);
    Step(3);
    EXPECT_FLOAT_EQ(a, 0.75f);
    // Time 0.625. The second "begin" is stamped 0.5, not 0.625: the frame that lands on the loop
    // boundary already fires the callback at the start of the next loop.
    Step(2);  // 0.125 s into the second loop
    EXPECT_FLOAT_EQ(a, 0.25f);
    Step(3);
    EXPECT_EQ(a, 1);
    EXPECT_THAT(journal, ElementsAre("0.125 begin", "0.5 begin"));
}

TEST_F(SequenceTest, AnEmptySequenceCompletesOnItsFirstFrameAndRunsItsCallbacksOnce) {
    auto& s = tw::Tweens::NewSequence();
    s.InsertCallback(0, Note("only")).OnComplete(Note("complete"));
    // With no duration the first frame both runs the callback and completes. The two further
    // frames show that neither repeats.
    Step(3);
    EXPECT_THAT(journal, ElementsAre("0.125 only", "0.125 complete"));
}

TEST_F(SequenceTest, ASequenceWithAnEaseEasesItsTimeline) {
    auto& s = tw::Tweens::NewSequence();
    // The part stays linear and the ease bends the sequence's own time: half way, InQuad gives 0.5
    // * 0.5 = 0.25, which is where a is then read.
    s.Append(FloatTween(a, 1, 1)).SetEase(tw::Ease::InQuad);
    Step(4);
    EXPECT_FLOAT_EQ(a, 0.25f);
}

// Refusals are reported in the engine log, and the call leaves the sequence as it was: the
// duration stays 1 after all three attempts.
TEST_F(SequenceTest, PartsAreRefusedOnceItPlaysOrWhenTheyCannotBelongToIt) {
    auto& s = tw::Tweens::NewSequence();
    auto& t = FloatTween(a, 1, 1);
    s.Append(t);
    auto& other = tw::Tweens::NewSequence();
    other.Append(t);  // already nested
    s.Append(s);      // itself
    Step();
    auto& late = FloatTween(b, 1, 1);
    s.Append(late);  // started
    std::string err;
    // Joined into one string, so each message is found wherever it stands among the log lines.
    for (auto& line : logs) err += line + "\n";
    EXPECT_NE(err.find("already inside a sequence"), std::string::npos) << err;
    EXPECT_NE(err.find("can't contain itself"), std::string::npos) << err;
    EXPECT_NE(err.find("the sequence has started"), std::string::npos) << err;
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    // A nested tween is controlled through its sequence only.
    t.Pause();
    t.Kill();
    // The pause and the kill had no effect, so a moves on from 0.125 to 0.25 with its sequence.
    // Killing the sequence then ends the nested tween too.
    Step();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FLOAT_EQ(a, 0.25f);
    s.Kill();
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
