-- Drives `tidewell --dev SOURCE --watch` on the live-edit fixture (LiveEdit.cmake puts the line
-- setting SOURCE above this file). Each round writes game/greeting.lua and waits, frame by frame,
-- for the game's OnScriptsReloaded to report it: a changed module is running at once; a module
-- that doesn't compile and one that fails as it runs are reported naming the file and the line,
-- and the old code keeps running; a fixed module is taken again. Prints "live edit: checked" and
-- quits with 0, or prints "live edit: FAIL: ..." and quits with 1.
local file = SOURCE .. "/BundleResources/Lua/game/greeting.lua"
local deadline = os.time() + 20

local function Current()
    return require("game.greeting").Text()
end

local rounds = {
    {
        what = "a changed module",
        text = 'return { Text = function() return "hello 2" end }\n',
        modules = { "game.greeting" },
        shown = "hello 2",
    },
    {
        what = "a module that doesn't compile",
        text = 'return { Text = function() return "broken" end\n',
        error = "game/greeting%.lua: Lua syntax error at line 2:",
        shown = "hello 2",
    },
    {
        what = "a module that fails as it runs",
        text = 'local greeting = {}\nerror("greeting broke")\nreturn greeting\n',
        error = "game/greeting%.lua:2: greeting broke",
        shown = "hello 2",
    },
    {
        what = "the module fixed again",
        text = 'return { Text = function() return "hello 3" end }\n',
        modules = { "game.greeting" },
        shown = "hello 3",
    },
}

local at, written, settled = 1, false, 0

local function Finish(code, text)
    at = #rounds + 2
    print("live edit: " .. text)
    Engine.Application.Quit(code)
end

local function Check(round, got)
    local modules = table.concat(got.modules, ",")
    if modules ~= table.concat(round.modules or {}, ",") then return "modules reloaded: '" .. modules .. "'" end
    if round.error then
        if #got.errors ~= 1 or not got.errors[1]:find(round.error) then
            return "errors: " .. table.concat(got.errors, " | ")
        end
    elseif #got.errors > 0 then
        return "errors: " .. table.concat(got.errors, " | ")
    end
    if Live.shown ~= round.shown then return "the game shows '" .. tostring(Live.shown) .. "'" end
    if Current() ~= round.shown then return "require gives '" .. Current() .. "'" end
    return nil
end

local function Step()
    if os.time() > deadline then
        return Finish(1, "FAIL: round " .. at .. " (" .. rounds[at].what .. ") not reported in time")
    end
    local round = rounds[at]
    if not written then
        if Live.shown ~= "hello 1" then return Finish(1, "FAIL: the game started with '" .. tostring(Live.shown) .. "'") end
        local f = assert(io.open(file, "w"))
        f:write(round.text)
        f:close()
        written = true
        return
    end
    local got = Live.rounds[at]
    if not got then return end
    -- The per-frame code of the game runs once more before its text is compared.
    settled = settled + 1
    if settled < 2 then return end
    local wrong = Check(round, got)
    if wrong then return Finish(1, "FAIL: " .. round.what .. ": " .. wrong) end
    if Live.frameText ~= round.shown then
        return Finish(1, "FAIL: " .. round.what .. ": the running code reads '" .. tostring(Live.frameText) .. "'")
    end
    if at == #rounds then return Finish(0, "checked") end
    at, settled = at + 1, 0
    local f = assert(io.open(file, "w"))
    f:write(rounds[at].text)
    f:close()
end

Looper.Add("Update", function()
    if at > #rounds then return end
    local ok, err = pcall(Step)
    if not ok then Finish(1, "FAIL: " .. tostring(err)) end
end)
