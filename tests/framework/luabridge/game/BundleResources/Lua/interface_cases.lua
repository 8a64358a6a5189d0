-- The script-visible interface: names, values, read-only members, destroyed objects.
local check = require("check")
local U = M_Logic.LuaUtilHandler

local cases = {}

local function Panel()
    local panel
    M_Logic.LuaResHandler.AddUIPrefab("Panel", _GLayer.First, function(p) panel = p end)
    return panel
end

function cases.ComponentsByName()
    local panel = Panel()
    local expected = {
        { "Ok", "Button", Engine.UI.Button },
        { "Sound", "Toggle", Engine.UI.Toggle },
        { "Volume", "Slider", Engine.UI.Slider },
        { "Name", "InputField", Engine.UI.InputField },
        { "Title", "Text", Engine.UI.Text },
        { "Ok", "Image", Engine.UI.Image },
        { "Title", "RectTransform", Engine.RectTransform },
        { "Title", "Transform", Engine.RectTransform },
    }
    for _, e in ipairs(expected) do
        local c = U.GetComponentByName(U.GetChildByName(panel, e[1]), e[2])
        check.truthy(c and c:IsA(e[3]), e[1] .. " " .. e[2])
    end
    check.truthy(U.GetComponentByName(panel, "UIElements"):IsA(M_Component.UIElements), "UIElements")
    check.eq(U.GetComponentByName(U.GetChildByName(panel, "Ok"), "button"), nil, "lower case")
    check.eq(U.GetComponentByName(U.GetChildByName(panel, "Ok"), "Toggle"), nil, "absent component")
    check.eq(U.GetComponentByName(panel, "Animator"), nil, "unknown name")
    check.eq(U.GetComponentByName(nil, "Button"), nil, "missing object")
end

function cases.ComponentsAddedAndFoundByKind()
    local obj = Engine.SceneObject("Made")
    local image = obj:AddComponent(Engine.UI.Image)
    check.truthy(image and image:IsA(Engine.UI.Image), "added by class")
    local ui = obj:AddComponent("M_Component.UIElements")
    check.truthy(ui:IsA(M_Component.UIElements), "added by full name")
    check.truthy(obj:AddComponent("Text"):IsA(Engine.UI.Text), "added by simple name")
    local finds = {
        { Engine.UI.Image, image }, { "Image", image }, { Engine.UI.Graphic, image }, { "Graphic", image },
        { M_Component.UIElements, ui }, { "UIElements", ui },
    }
    for i, f in ipairs(finds) do
        check.truthy(obj:GetComponent(f[1]) == f[2], "find " .. i)
        check.truthy(image:GetComponent(f[1]) == f[2], "find from a component " .. i)
    end
    check.eq(obj:GetComponent(Engine.UI.Button), nil, "absent kind")
    check.eq(#obj:GetComponents(Engine.UI.Graphic), 2, "Image and Text are graphics")
    check.eq(#obj:GetComponents(), 4, "every component, the transform first")
    check.contains(check.raises(function() obj:AddComponent("Nothing") end), "no component kind 'Nothing'")
    check.contains(check.raises(function() obj:AddComponent(Engine.UI.Graphic) end), "abstract")
    check.contains(check.raises(function() obj:AddComponent(5) end), "component class or type name")
end

function cases.RenderKinds()
    local eye = Engine.SceneObject("Eye")
    local camera = eye:AddComponent(Engine.Camera)
    camera.fieldOfView = 90
    check.eq(camera.fieldOfView, 90, "fieldOfView")
    eye.transform.position = Engine.Vector3(0, 0, -10)
    local centre = camera:WorldToScreenPoint(Engine.Vector3(0, 0, 0))
    check.eq(centre.x, Engine.Screen.width / 2, "the origin is seen at the centre")
    check.eq(centre.z, 10, "ten units ahead")
    local crate = Engine.SceneObject("Crate")
    local renderer = crate:AddComponent("MeshRenderer")
    check.truthy(renderer:IsA(Engine.MeshRenderer), "MeshRenderer")
    check.eq(renderer.material, nil, "no material: white")
    local sun = Engine.SceneObject("Sun"):AddComponent(Engine.Light)
    sun.intensity = 0.5
    check.eq(sun.intensity, 0.5, "intensity")
end

function cases.EngineServices()
    local S = Engine.StoredSettings
    S.SetInt("level", 3)
    S.SetFloat("volume", 0.5)
    S.SetString("name", "Ann")
    check.eq(S.GetInt("level"), 3, "int")
    check.eq(S.GetFloat("volume"), 0.5, "float")
    check.eq(S.GetString("name"), "Ann", "text")
    check.eq(S.GetInt("name", -1), -1, "another kind gives the default")
    check.eq(S.GetString("missing"), "", "missing text")
    check.truthy(S.HasKey("level"), "has")
    S.DeleteKey("level")
    check.truthy(not S.HasKey("level"), "deleted")
    local raw = io.open(Engine.Application.persistentDataPath .. "/settings.json", "rb")
    check.contains(raw:read("*a"), '"name": "Ann"', "in the data folder")
    raw:close()
    check.contains(check.raises(function() S.SetString(string.rep("k", 300), "v") end), "longer than 256")

    check.eq(Engine.SleepTimeout.NeverSleep, -1, "NeverSleep")
    Engine.Screen.sleepTimeout = Engine.SleepTimeout.NeverSleep
    check.eq(Engine.Screen.sleepTimeout, -1, "sleepTimeout")

    check.eq(Engine.Resources.Load("Lua/nothing"), nil, "nothing there")
    check.contains(check.raises(function() Engine.Resources.Load("x", "noise") end), "no asset kind 'noise'")
end

function cases.GettersOfMissingElementsAreEmpty()
    local panel = Panel()
    check.eq(U.GetText(U.GetChildByName(panel, "Plain")), "", "no text element")
    check.eq(U.GetText(nil), "", "no object")
    check.eq(U.GetInputText(U.GetChildByName(panel, "Title")), "", "no input field")
    check.eq(U.GetText(U.GetChildByName(panel, "Ok/Label")), "OK", "path")
    check.eq(U.GetChildByName(panel, "Nope"), nil, "missing child")
    U.SetText(nil, "x")
    U.SetSliderValue(U.GetChildByName(panel, "Title"), 3)
    local bare = Engine.SceneObject("Bare")
    check.eq(U.GetAnchoredPosition(bare), Engine.Vector2(0, 0), "no UI rectangle")
    U.SetScale(bare, 3)
    check.eq(bare.transform.localScale, Engine.Vector3(1, 1, 1), "scale untouched")
    check.contains(check.raises(function() U.SetAnchoredPosition(nil, 1, 2) end), "the object is missing")
end

function cases.SettersReachTheElements()
    local panel = Panel()
    local title = U.GetChildByName(panel, "Title")
    U.SetText(title, "Hi")
    U.SetTextColor(title, Engine.Color(1, 0, 0))
    U.SetAnchoredPosition(title, 4, 5)
    U.SetScale(title, 1, 2, 3)
    local text = U.GetComponentByName(title, "Text")
    check.eq(text.text, "Hi", "text")
    check.eq(text.color, Engine.Color(1, 0, 0, 1), "colour")
    check.eq(U.GetAnchoredPosition(title), Engine.Vector2(4, 5), "position")
    check.eq(title.transform.localScale, Engine.Vector3(1, 2, 3), "scale")
    U.SetInputText(U.GetChildByName(panel, "Name"), "Bo")
    check.eq(U.GetInputText(U.GetChildByName(panel, "Name")), "Bo", "input")
    U.SetSliderValue(U.GetChildByName(panel, "Volume"), 4)
    check.eq(U.GetComponentByName(U.GetChildByName(panel, "Volume"), "Slider").value, 4, "slider")
    U.SetActive(title, false)
    check.eq(title.activeSelf, false, "active")
end

function cases.ImagesFromBundles()
    local panel = Panel()
    local ok = U.GetChildByName(panel, "Ok")
    U.SetImage(ok, "icons/star", true)
    check.eq(U.GetComponentByName(ok, "Image").sprite.name, "star", "sprite")
    check.eq(ok.transform.sizeDelta, Engine.Vector2(4, 2), "native size")
    local picture = U.GetChildByName(panel, "Picture")
    U.SetRawImage(picture, "banner", true)
    local texture = U.GetComponentByName(picture, "RawImage").texture
    check.eq(texture.width .. "x" .. texture.height, "3x3", "texture")
    check.eq(picture.transform.sizeDelta, Engine.Vector2(100, 100), "no native size for a raw image")
    U.SetImage(U.GetChildByName(panel, "Title"), "icons/star", true)  -- no image: nothing happens
end

function cases.ElementsAreTheListItself()
    local panel = Panel()
    local ui = U.GetComponentByName(panel, "UIElements")
    local list = ui.elements
    check.eq(#list, 5, "length")
    check.eq(list[1].name, "Title", "counted from 1")
    check.eq(list[6], nil, "past the end")
    ui:ClearElements(4)
    check.eq(#list, 4, "a list read before sees the change")
    check.eq(list[1], false, "an empty entry reads as false")
    ui:ClearElements(0)
    check.eq(#ui.elements, 4, "ClearElements(0) keeps the length")
    -- Writes reach the component: by index, through SetElement (counted from 0), or whole.
    local title = U.GetChildByName(panel, "Title")
    ui.elements[2] = title
    check.eq(ui:GetUIGameObject("Title"), title, "a written entry is found")
    ui:SetElement(0, U.GetChildByName(panel, "Ok"))
    check.eq(ui.elements[1].name, "Ok", "SetElement(0) is entry 1")
    ui.elements[5] = title
    check.eq(#ui.elements, 5, "appending")
    ui.elements[2] = false
    check.eq(ui.elements[2], false, "emptied")
    ui.elements = { title, false, title }
    check.eq(#ui.elements, 3, "whole list")
    check.eq(ui.elements[2], false, "a false entry stays empty")
    check.contains(check.raises(function() ui.elements[9] = title end), "index 9 is outside the list")
    check.contains(check.raises(function() ui.elements[1] = 5 end), "must be a Engine.SceneObject or false")
    check.contains(check.raises(function() ui.elements = { title, "x" } end), "entry 2 must be")
    check.eq(#ui.elements, 3, "a refused list changes nothing")
    -- An index outside the list is a script error, and is logged.
    check.contains(check.raises(function() ui:SetElement(3, title) end), "index 3 is outside the 3 elements")
    check.contains(check.raises(function() ui:SetElement(-1, title) end), "outside")
end

function cases.ConstantsAreReadOnly()
    check.eq(_GConst.APP_NAME, "Tidewell", "APP_NAME")
    check.eq(_GConst.APP_PREFIX, "Tidewell_", "APP_PREFIX")
    check.eq(_GLayer.Third, 2, "Third")
    local writes = {
        function() _GConst.APP_NAME = "Other" end,
        function() _GConst.WEB_URL = "http://x/" end,
        function() _GLayer.First = 7 end,
        function() _GLanguageType.zhCN = 3 end,
        function() _GPath.DataPath = "/" end,
        function() Engine.Time.frameCount = 1 end,
        function() Engine.Application.dataPath = "/" end,
    }
    for i, write in ipairs(writes) do
        check.contains(check.raises(write, "write " .. i), "read-only", "write " .. i)
    end
    check.eq(_GConst.APP_NAME, "Tidewell", "APP_NAME after the writes")
end

function cases.IntToEnum()
    check.truthy(_GLanguageType.IntToEnum(1) == _GLanguageType.zhTW, "1")
    check.truthy(_GLanguageType.IntToEnum(0) == _GLanguageType.zhCN, "0")
    -- Integers only: what names no language is nil, a number-like text as much as any other.
    for _, other in ipairs({ 7, "1", "0", 1.5, true }) do
        check.eq(_GLanguageType.IntToEnum(other), nil, tostring(other))
    end
    check.eq(_GLanguageType.IntToEnum(nil), nil, "nil")
end

function cases.TextEncodingsByNameOrValue()
    local path = Engine.Application.persistentDataPath .. "/enc/a.txt"
    local forms = {
        { TextEncoding.Default, "hi" },
        { TextEncoding.UTF8, "\239\187\191hi" },
        { "utf-8", "hi" },
        { "UTF-8-BOM", "\239\187\191hi" },
        { "utf-16le", "\255\254h\0i\0" },
        { TextEncoding.Unicode, "\255\254h\0i\0" },
        { "utf-16be", "\254\255\0h\0i" },
        { 3, "\254\255\0h\0i" },
    }
    for _, f in ipairs(forms) do
        FileUtil.SaveString(path, "hi", f[1])
        check.eq(FileUtil.GetFileText(path) == "hi" and FileUtil.LoadString(path, f[1]), "hi", tostring(f[1]))
        local raw = io.open(path, "rb")
        check.eq(raw:read("*a"), f[2], "bytes of " .. tostring(f[1]))
        raw:close()
    end
    -- An encoding that names none is refused at the call; the file stays as it was.
    FileUtil.SaveString(path, "kept")
    for _, bad in ipairs({ 99, -1, 1.5, "latin-1" }) do
        check.contains(check.raises(function() FileUtil.SaveString(path, "lost", bad) end), "text encoding",
            tostring(bad))
        check.eq(FileUtil.LoadString(path), "kept", "after " .. tostring(bad))
    end
end

-- Where an argument may be absent, nil is accepted and means the same.
function cases.NilWhereAnArgumentMayBeAbsent()
    local layers = M_Logic.CS2Lua.GetLayerManager()
    layers:PushLayer(9, nil)
    check.eq(layers:GetLayer(9).name, "layer_9", "PushLayer name")
    local root = Engine.Application.persistentDataPath .. "/nil"
    FileUtil.SaveString(root .. "/src/a.txt", "a", nil)
    check.eq(FileUtil.LoadString(root .. "/src/a.txt", nil), "a", "encodings")
    FileUtil.CopyFolder(root .. "/src", root .. "/dst", nil)
    check.eq(FileUtil.LoadString(root .. "/dst/a.txt"), "a", "CopyFolder except list")
    FileUtil.ClearFolder(root .. "/dst", nil)
    check.truthy(not FileUtil.CheckFolder(root .. "/dst"), "ClearFolder callback")
    local parent = Engine.SceneObject("Parent")
    local child = Engine.SceneObject("Child")
    parent.transform.localPosition = Engine.Vector3(5, 0, 0)
    child:SetParent(parent, nil)
    check.eq(child.transform.localPosition, Engine.Vector3(-5, 0, 0), "SetParent keeps the world place")
    check.eq(Engine.SceneObject.Instantiate(child, nil).name, "Child(Clone)", "Instantiate")
end

function cases.DestroyedObjectsReadAsNull()
    local obj = Engine.SceneObject("Doomed")
    local transform = obj.transform
    check.truthy(not IsNull(obj), "alive")
    Engine.Object.DestroyImmediate(obj)
    check.truthy(IsNull(obj) and IsNull(transform), "destroyed")
    check.contains(check.raises(function() return obj.name end), "destroyed", "reading")
    check.eq(U.GetText(obj), "", "a destroyed object counts as missing")
    check.eq(Engine.SceneObject.Find("Doomed"), nil, "gone from the scene")
end

function cases.ManagersThroughTheirBases()
    local layers = M_Logic.CS2Lua.GetLayerManager()
    check.truthy(layers:IsA(M_Logic.LayerMgr) and layers:IsA(M_Core.CoreLayerMgr), "layer manager")
    layers:PushLayer(7, "extra")
    check.truthy(layers:HasLayer(7), "pushed")
    check.eq(layers:GetLayer(7).name, "extra", "layer name")
    check.eq(layers:GetTopLayer().name, "extra", "top layer")
    check.eq(layers.uiRoot.name, "UIRoot", "uiRoot")
    check.truthy(layers == M_Logic.CS2Lua.GetLayerManager(), "equality")
    local net = M_Logic.CS2Lua.GetNetManager()
    check.truthy(net and net:IsA(M_Core.BaseManager), "socket manager as a manager")
end

function cases.ByteBufferLongsAsText()
    local out = M_Core.ByteBuffer()
    out:WriteInt(-5)
    out:WriteLong("9007199254740993")
    out:WriteString("hé")
    local back = M_Core.ByteBuffer(out:ToBytes())
    check.eq(back:ReadInt(), -5, "int")
    check.eq(back:ReadLong(), "9007199254740993", "long")
    check.eq(back:ReadString(3), "hé", "string")
    check.truthy(back:IsEnd(), "end")
end

function cases.FileUtilAndPaths()
    local path = Engine.Application.persistentDataPath .. "/notes/a.txt"
    FileUtil.SaveString(path, "kept")
    check.eq(FileUtil.LoadString(path), "kept", "round trip")
    check.eq(FileUtil.GetFileNamesWithSuffix(Engine.Application.persistentDataPath .. "/none", "*.txt"), nil,
        "missing folder")
    check.eq(FileUtil.GetFileNamesWithSuffix(Engine.Application.persistentDataPath .. "/notes", "*.txt")[1], "a.txt",
        "listing")
    check.eq(_GPath.GetPlatformName(), "Windows", "platform name")
    check.eq(_GPath.BundleResourcePath, "", "BundleResourcePath")
end

return cases
