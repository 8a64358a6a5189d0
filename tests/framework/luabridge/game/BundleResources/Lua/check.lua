-- Assertions for the Lua-side cases: each raises an error naming what differed.
local check = {}

local function show(v)
    if type(v) == "string" then return string.format("%q", v) end
    return tostring(v)
end

function check.eq(actual, expected, what)
    if actual ~= expected then
        error((what or "value") .. ": expected " .. show(expected) .. ", got " .. show(actual), 2)
    end
end

function check.truthy(value, what)
    if not value then error((what or "condition") .. " does not hold", 2) end
end

-- Runs fn, which must raise; returns the message.
function check.raises(fn, what)
    local ok, err = pcall(fn)
    if ok then error((what or "call") .. " did not raise", 2) end
    return tostring(err)
end

function check.contains(text, piece, what)
    if type(text) ~= "string" or not string.find(text, piece, 1, true) then
        error((what or "text") .. ": " .. show(text) .. " does not contain " .. show(piece), 2)
    end
end

return check
