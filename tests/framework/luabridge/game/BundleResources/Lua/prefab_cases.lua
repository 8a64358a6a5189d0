-- UI template instances placed from scripts (LuaResHandler, PrefabMgr).
local check = require("check")
local R = M_Logic.LuaResHandler

local cases = {}

local function Place(where)
    local got, calls = nil, 0
    R.AddUIPrefab("Panel", where, function(p)
        got = p
        calls = calls + 1
    end)
    return got, calls
end

function cases.ByLayerUnderTheLayerWithZeroSizeDelta()
    local panel, calls = Place(_GLayer.Third)
    check.eq(calls, 1, "calls")
    check.eq(panel.name, "Panel", "name")
    check.eq(panel.parent.name, "layer_2", "parent")
    check.eq(panel.transform.sizeDelta, Engine.Vector2(0, 0), "size delta")
end

function cases.ByParentAsAChildPlacedAtTheOrigin()
    local holder = Engine.SceneObject("Holder")
    holder.layer = 5
    holder.transform.localScale = Engine.Vector3(2, 2, 2)
    local panel = Place(holder)
    check.truthy(panel.parent == holder, "parent")
    check.eq(panel.layer, 5, "layer")
    check.eq(panel.transform.localPosition, Engine.Vector3(0, 0, 0), "position")
    check.eq(panel.transform.localScale, Engine.Vector3(1, 1, 1), "scale")
    check.eq(panel.transform.sizeDelta, Engine.Vector2(300, 200), "size delta kept")
end

function cases.WithoutParentItStaysWhereItIs()
    local panel, calls = Place(nil)
    check.eq(calls, 1, "calls")
    check.truthy(panel.parent == nil, "a root object")
end

function cases.OneInstancePerTemplateName()
    local first = Place(_GLayer.First)
    local second = Place(_GLayer.Second)
    check.truthy(first == second, "the same instance")
    check.eq(second.parent.name, "layer_1", "moved to the last layer asked for")
end

function cases.AfterRemovalAFreshCopy()
    local first = Place(_GLayer.First)
    R.RemoveUIPrefab("Panel")
    local second = Place(_GLayer.First)
    check.truthy(first ~= second, "a new instance")
    check.eq(second.name, "Panel", "name")
    R.RemoveUIPrefab("NeverPlaced")
end

function cases.UnknownLayerIdGoesUnderTheUIRoot()
    local panel = Place(99)
    check.eq(panel.parent.name, "UIRoot", "parent")
end

return cases
