-- Script bindings of UI control events (LuaEventHandler).
local check = require("check")
local U = M_Logic.LuaUtilHandler
local E = M_Logic.LuaEventHandler
local R = M_Logic.LuaResHandler

local cases = {}

local function Panel()
    local panel
    R.AddUIPrefab("Panel", _GLayer.First, function(p) panel = p end)
    check.truthy(panel, "the Panel instance")
    return panel
end

local function Control(child, kind)
    return U.GetComponentByName(U.GetChildByName(Panel(), child), kind)
end

function cases.BindingAgainReplacesTheFirst()
    local button = Control("Ok", "Button")
    local calls = {}
    E.AddButtonListener(button, function(obj) calls[#calls + 1] = "first" end)
    E.AddButtonListener(button, function(obj) calls[#calls + 1] = obj.name end)
    button:Click()
    check.eq(table.concat(calls, ","), "Ok", "calls")
end

function cases.ControlsPassTheirValues()
    local seen = {}
    local toggle = Control("Sound", "Toggle")
    E.AddToggleListener(toggle, function(obj, on) seen.toggle = obj.name .. "=" .. tostring(on) end)
    toggle.isOn = true
    local slider = Control("Volume", "Slider")
    E.AddSliderValueChangeListener(slider, function(obj, v) seen.slider = obj.name .. "=" .. v end)
    slider.value = 3
    local input = Control("Name", "InputField")
    E.AddInputChangeListener(input, function(field, text) seen.change = (field == input) and text end)
    E.AddInputEndEditListener(input, function(field, text) seen.done = (field == input) and text end)
    input:Type("Al")
    input:EndEdit()
    check.eq(seen.toggle, "Sound=true", "toggle")
    check.eq(seen.slider, "Volume=3", "slider")
    check.eq(seen.change, "Al", "change")
    check.eq(seen.done, "Al", "end edit")
end

function cases.ValidationKeepsTheCharacterWhateverTheScriptReturns()
    local input = Control("Name", "InputField")
    local calls = {}
    E.AddInputValidateListener(input, function(field, text, index, char)
        calls[#calls + 1] = { field = field, text = text, index = index, char = char }
        return "x"
    end)
    input:Type("aé")
    check.eq(input.text, "aé", "text")
    check.eq(#calls, 2, "calls")
    check.truthy(calls[1].field == input, "the input field is passed")
    check.eq(calls[1].text, "", "text before the first")
    check.eq(calls[2].text, "a", "text before the second")
    check.eq(calls[2].index, 1, "insertion index")
    check.eq(calls[2].char, "é", "character")
end

function cases.ClearListenersOnEachControl()
    local calls = 0
    local count = function() calls = calls + 1 end
    local button = Control("Ok", "Button")
    local toggle = Control("Sound", "Toggle")
    local slider = Control("Volume", "Slider")
    local input = Control("Name", "InputField")
    E.AddButtonListener(button, count)
    E.AddToggleListener(toggle, count)
    E.AddSliderValueChangeListener(slider, count)
    E.AddInputValidateListener(input, count)
    E.AddInputChangeListener(input, count)
    E.AddInputEndEditListener(input, count)
    for _, control in ipairs({ button, toggle, slider, input }) do E.ClearListeners(control) end
    button:Click()
    toggle.isOn = not toggle.isOn
    slider.value = 7
    input:Type("z")
    input:EndEdit()
    check.eq(calls, 0, "calls after clearing")
    check.eq(input.text, "z", "typing still works without a hook")
end

function cases.MissingControlOrFunctionChangesNothing()
    local button = Control("Ok", "Button")
    local calls = 0
    E.AddButtonListener(button, function() calls = calls + 1 end)
    E.AddButtonListener(button, nil)
    E.AddButtonListener(nil, function() end)
    E.AddGameObjectListener(button.sceneObject, 0, function() calls = calls + 100 end)
    button:Click()
    check.eq(calls, 1, "calls")
end

function cases.ACallbackMayDestroyItsControl()
    local button = Control("Ok", "Button")
    local calls = 0
    E.AddButtonListener(button, function(obj)
        calls = calls + 1
        Engine.Object.DestroyImmediate(obj)
    end)
    button:Click()
    check.eq(calls, 1, "calls")
    check.truthy(IsNull(button), "the button is gone")
    E.AddButtonListener(button, function() end)  -- a destroyed control counts as missing
    E.ClearListeners(button)
end

function cases.ACallbackMayRebindItsControl()
    local button = Control("Ok", "Button")
    local calls = {}
    local second = function() calls[#calls + 1] = "second" end
    E.AddButtonListener(button, function()
        calls[#calls + 1] = "first"
        E.AddButtonListener(button, second)
    end)
    button:Click()
    button:Click()
    check.eq(table.concat(calls, ","), "first,second", "calls")
end

return cases
