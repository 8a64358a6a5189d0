---@meta
-- Lua language-server annotations of everything the Tidewell player registers for game scripts.
-- Written by tidewell-scriptref from the live registrations; do not edit by hand. Regenerate:
-- ninja -C build scripting_reference_doc

---True for nil and for an object that has been destroyed (a kept handle of one)
---@param x any
---@return boolean
function IsNull(x) end

---Writes its arguments, tab-separated, to the log while the script log switch is on
---@param ... any
function print(...) end

---@class Engine
Engine = {}

---The members of a class, of an object's class or of a registered table named by its path, bases' included: records {name, kind, owner, description, signature, returns, type, value, readOnly}
---@param classOrObject any
---@return any[]
Engine.Describe = function(classOrObject) end

---@class Engine.Application
---@field platform string (read-only) 
---@field isEditor boolean (read-only) 
---@field isMobilePlatform boolean (read-only) 
---@field dataPath string (read-only) 
---@field persistentDataPath string (read-only) 
---@field streamingAssetsPath string (read-only) 
---@field targetFrameRate integer
Engine.Application = {}

---@param arg1? integer
function Engine.Application.Quit(arg1) end

---@class Engine.AssetBundle : Engine.Object
---@field label string (read-only) 
---@field isOpen boolean (read-only) 
Engine.AssetBundle = {}

---@param arg1 string
---@return Engine.AssetBundle
function Engine.AssetBundle.LoadFromFile(arg1) end

---@return string[]
function Engine.AssetBundle:AssetNames() end

---@param arg1 string
---@return boolean
function Engine.AssetBundle:Contains(arg1) end

---@param arg1 string
---@param arg2? string
---@return Engine.AssetObject
function Engine.AssetBundle:LoadAsset(arg1, arg2) end

---@param arg1? string
---@return Engine.AssetObject[]
function Engine.AssetBundle:LoadAllAssets(arg1) end

---@param arg1? boolean
function Engine.AssetBundle:Unload(arg1) end

---@class Engine.AssetObject : Engine.Object
---@field kind string (read-only) 
Engine.AssetObject = {}

---@class Engine.AsyncOperation
---@field isDone boolean (read-only) 
---@field progress number (read-only) 
Engine.AsyncOperation = {}

---@param arg1 function
function Engine.AsyncOperation:OnCompleted(arg1) end

---@class Engine.AudioClip : Engine.AssetObject
---@field length number (read-only) 
---@field frequency integer (read-only) 
---@field channels integer (read-only) 
---@field samples number (read-only) 
Engine.AudioClip = {}

---@class Engine.AudioListener : Engine.Behaviour
Engine.AudioListener = {}

---@class Engine.AudioSource : Engine.Behaviour
---@field clip Engine.AudioClip
---@field loop boolean
---@field playOnAwake boolean
---@field spatial boolean
---@field minDistance number
---@field maxDistance number
---@field volume number
---@field isPlaying boolean (read-only) 
---@field time number
Engine.AudioSource = {}

function Engine.AudioSource:Play() end

function Engine.AudioSource:Stop() end

function Engine.AudioSource:Pause() end

function Engine.AudioSource:UnPause() end

---@param arg1 Engine.AudioClip
---@param arg2 Engine.Vector3
---@param arg3 number
---@return Engine.AudioSource
function Engine.AudioSource.PlayClipAtPoint(arg1, arg2, arg3) end

---@class Engine.Behaviour : Engine.Component
---@field enabled boolean
Engine.Behaviour = {}

---@class Engine.Color
---@field r number default 0
---@field g number default 0
---@field b number default 0
---@field a number default 1
---@overload fun(r?: number, g?: number, b?: number, a?: number): Engine.Color
Engine.Color = {}

---@class Engine.Component : Engine.Object
---@field name string (read-only) 
---@field sceneObject Engine.SceneObject (read-only) 
---@field transform Engine.Transform (read-only) 
---@field isActiveAndEnabled boolean (read-only) 
Engine.Component = {}

---@param arg1 any
---@return Engine.Component
function Engine.Component:GetComponent(arg1) end

---@class Engine.Object
---@field name string
---@field typeName string (read-only) 
Engine.Object = {}

---@return number
function Engine.Object:GetInstanceID() end

---@param arg1 Engine.Object
function Engine.Object.Destroy(arg1) end

---@param arg1 Engine.Object
function Engine.Object.DestroyImmediate(arg1) end

---@class Engine.Quaternion
---@field x number default 0
---@field y number default 0
---@field z number default 0
---@field w number default 1
---@overload fun(x?: number, y?: number, z?: number, w?: number): Engine.Quaternion
Engine.Quaternion = {}

---@class Engine.Rect
---@field x number default 0
---@field y number default 0
---@field width number default 0
---@field height number default 0
---@overload fun(x?: number, y?: number, width?: number, height?: number): Engine.Rect
Engine.Rect = {}

---@class Engine.RectTransform : Engine.Transform
---@field anchoredPosition Engine.Vector2
---@field sizeDelta Engine.Vector2
---@field anchorMin Engine.Vector2
---@field anchorMax Engine.Vector2
---@field pivot Engine.Vector2
---@field offsetMin Engine.Vector2
---@field offsetMax Engine.Vector2
---@field rect Engine.Rect (read-only) 
---@field screenRect Engine.Rect (read-only) 
Engine.RectTransform = {}

---@class Engine.Resources
Engine.Resources = {}

---@param arg1 string
---@param arg2? string
---@return Engine.AssetObject
function Engine.Resources.Load(arg1, arg2) end

---@param arg1 Engine.AssetObject
function Engine.Resources.Unload(arg1) end

function Engine.Resources.UnloadAll() end

---@class Engine.SceneObject : Engine.Object
---@field active boolean
---@field activeSelf boolean (read-only) 
---@field activeInHierarchy boolean (read-only) 
---@field layer integer
---@field transform Engine.Transform (read-only) 
---@field parent Engine.SceneObject
---@field childCount integer (read-only) 
---@field children Engine.SceneObject[] (read-only) 
---@field path string (read-only) 
---@overload fun(arg1: string): Engine.SceneObject
Engine.SceneObject = {}

---@param arg1 string
---@return Engine.SceneObject
function Engine.SceneObject.New(arg1) end

---@param arg1 boolean
function Engine.SceneObject:SetActive(arg1) end

---@param arg1 Engine.SceneObject
---@param arg2? boolean
function Engine.SceneObject:SetParent(arg1, arg2) end

---@param arg1 integer
---@return Engine.SceneObject
function Engine.SceneObject:GetChild(arg1) end

---@param arg1 string
---@return Engine.SceneObject
function Engine.SceneObject:Find(arg1) end

---@param arg1 any
---@return Engine.Component
function Engine.SceneObject:GetComponent(arg1) end

---@param arg1 any?
---@return Engine.Component[]
function Engine.SceneObject:GetComponents(arg1) end

---@param arg1 any
---@return Engine.Component
function Engine.SceneObject:AddComponent(arg1) end

---@param arg1 string
---@return Engine.SceneObject
function Engine.SceneObject:CreateChild(arg1) end

---@param arg1 string
---@return Engine.SceneObject
function Engine.SceneObject.Find(arg1) end

---@param arg1 Engine.SceneObject
---@param arg2 Engine.SceneObject
---@return Engine.SceneObject
function Engine.SceneObject.Instantiate(arg1, arg2) end

---@class Engine.Screen
---@field width integer (read-only) 
---@field height integer (read-only) 
---@field sleepTimeout integer
Engine.Screen = {}

---@class Engine.SimulatedInput
---@field pending integer (read-only) 
Engine.SimulatedInput = {}

---@param arg1 number
---@param arg2 number
function Engine.SimulatedInput.Move(arg1, arg2) end

---@param arg1 number
---@param arg2 number
function Engine.SimulatedInput.Press(arg1, arg2) end

---@param arg1 number
---@param arg2 number
function Engine.SimulatedInput.Release(arg1, arg2) end

---@param arg1 number
---@param arg2 number
function Engine.SimulatedInput.Click(arg1, arg2) end

---@overload fun(arg1: number, arg2: number, arg3: number, arg4: number, arg5: integer)
---@param arg1 number
---@param arg2 number
---@param arg3 number
---@param arg4 number
function Engine.SimulatedInput.Drag(arg1, arg2, arg3, arg4) end

---@overload fun(arg1: number, arg2: number)
---@param arg1 number
function Engine.SimulatedInput.Wheel(arg1) end

---@param arg1 string
function Engine.SimulatedInput.Key(arg1) end

---@param arg1 string
function Engine.SimulatedInput.KeyDown(arg1) end

---@param arg1 string
function Engine.SimulatedInput.KeyUp(arg1) end

---@param arg1 string
function Engine.SimulatedInput.Text(arg1) end

function Engine.SimulatedInput.Clear() end

---@class Engine.SleepTimeout
---@field NeverSleep number (read-only) -1
---@field SystemSetting number (read-only) -2
Engine.SleepTimeout = {}

---@class Engine.Sprite : Engine.AssetObject
---@field texture Engine.Texture (read-only) 
---@field rect Engine.Rect (read-only) 
---@field pivot Engine.Vector2 (read-only) 
Engine.Sprite = {}

---@class Engine.StoredSettings
Engine.StoredSettings = {}

---@param arg1 string
---@return boolean
function Engine.StoredSettings.HasKey(arg1) end

---@param arg1 string
---@param arg2? integer
---@return integer
function Engine.StoredSettings.GetInt(arg1, arg2) end

---@param arg1 string
---@param arg2? number
---@return number
function Engine.StoredSettings.GetFloat(arg1, arg2) end

---@param arg1 string
---@param arg2? string
---@return string
function Engine.StoredSettings.GetString(arg1, arg2) end

---@param arg1 string
---@param arg2 integer
function Engine.StoredSettings.SetInt(arg1, arg2) end

---@param arg1 string
---@param arg2 number
function Engine.StoredSettings.SetFloat(arg1, arg2) end

---@param arg1 string
---@param arg2 string
function Engine.StoredSettings.SetString(arg1, arg2) end

---@param arg1 string
function Engine.StoredSettings.DeleteKey(arg1) end

function Engine.StoredSettings.DeleteAll() end

---@class Engine.TextAsset : Engine.AssetObject
---@field text string (read-only) 
Engine.TextAsset = {}

---@class Engine.Texture : Engine.AssetObject
---@field width integer (read-only) 
---@field height integer (read-only) 
Engine.Texture = {}

---@class Engine.Time
---@field deltaTime number (read-only) 
---@field unscaledDeltaTime number (read-only) 
---@field time number (read-only) 
---@field unscaledTime number (read-only) 
---@field realtimeSinceStartup number (read-only) 
---@field fixedDeltaTime number (read-only) 
---@field frameCount number (read-only) 
---@field timeScale number
Engine.Time = {}

---@class Engine.Transform : Engine.Component
---@field localPosition Engine.Vector3
---@field localRotation Engine.Quaternion
---@field localScale Engine.Vector3
---@field position Engine.Vector3
---@field rotation Engine.Quaternion
---@field eulerAngles Engine.Vector3
---@field localEulerAngles Engine.Vector3
---@field lossyScale Engine.Vector3 (read-only) 
---@field parent Engine.Transform
---@field childCount integer (read-only) 
Engine.Transform = {}

---@param arg1 Engine.Transform
---@param arg2? boolean
function Engine.Transform:SetParent(arg1, arg2) end

---@param arg1 integer
---@return Engine.Transform
function Engine.Transform:GetChild(arg1) end

---@param arg1 string
---@return Engine.Transform
function Engine.Transform:Find(arg1) end

---@param arg1 Engine.Vector3
function Engine.Transform:Translate(arg1) end

---@param arg1 Engine.Vector3
---@return Engine.Vector3
function Engine.Transform:TransformPoint(arg1) end

---@param arg1 Engine.Vector3
---@return Engine.Vector3
function Engine.Transform:InverseTransformPoint(arg1) end

Engine.UI = {}
---@class Engine.UI.Button : Engine.UI.Selectable
Engine.UI.Button = {}

function Engine.UI.Button:Click() end

---@class Engine.UI.Canvas : Engine.Behaviour
---@field sortingOrder integer
---@field overrideSorting boolean
Engine.UI.Canvas = {}

---@class Engine.UI.CanvasGroup : Engine.Behaviour
---@field alpha number
---@field interactable boolean
---@field blocksRaycasts boolean
---@field ignoreParentGroups boolean
Engine.UI.CanvasGroup = {}

---@class Engine.UI.Dropdown : Engine.UI.Selectable
---@field value integer
---@field options string[] (read-only) 
---@field captionText Engine.UI.Text
Engine.UI.Dropdown = {}

---@param arg1 integer
function Engine.UI.Dropdown:SetValueWithoutNotify(arg1) end

---@param arg1 string[]
function Engine.UI.Dropdown:AddOptions(arg1) end

function Engine.UI.Dropdown:ClearOptions() end

function Engine.UI.Dropdown:RefreshShownValue() end

---@class Engine.UI.Graphic : Engine.Behaviour
---@field color Engine.Color
---@field raycastTarget boolean
---@field rectTransform Engine.RectTransform (read-only) 
Engine.UI.Graphic = {}

---@class Engine.UI.Image : Engine.UI.Graphic
---@field sprite Engine.Sprite
---@field fillAmount number
---@field fillClockwise boolean
---@field preserveAspect boolean
Engine.UI.Image = {}

function Engine.UI.Image:SetNativeSize() end

---@class Engine.UI.InputField : Engine.UI.Selectable
---@field text string
---@field characterLimit integer
---@field readOnly boolean
---@field textComponent Engine.UI.Text
---@field isFocused boolean (read-only) 
---@field caretPosition integer
Engine.UI.InputField = {}

---@param arg1 string
function Engine.UI.InputField:SetTextWithoutNotify(arg1) end

function Engine.UI.InputField:ActivateInputField() end

function Engine.UI.InputField:DeactivateInputField() end

---@param arg1 string
function Engine.UI.InputField:Type(arg1) end

function Engine.UI.InputField:Backspace() end

function Engine.UI.InputField:EndEdit() end

---@class Engine.UI.RawImage : Engine.UI.Graphic
---@field texture Engine.Texture
---@field uvRect Engine.Rect
Engine.UI.RawImage = {}

function Engine.UI.RawImage:SetNativeSize() end

---@class Engine.UI.ScrollRect : Engine.Behaviour
---@field content Engine.RectTransform
---@field viewport Engine.RectTransform
---@field horizontal boolean
---@field vertical boolean
---@field normalizedPosition Engine.Vector2
---@field horizontalNormalizedPosition number
---@field verticalNormalizedPosition number
---@field inertia boolean
---@field elasticity number
---@field decelerationRate number
---@field scrollSensitivity number
---@field velocity Engine.Vector2
Engine.UI.ScrollRect = {}

function Engine.UI.ScrollRect:StopMovement() end

---@class Engine.UI.Selectable : Engine.Behaviour
---@field interactable boolean
---@field targetGraphic Engine.UI.Graphic
Engine.UI.Selectable = {}

---@return boolean
function Engine.UI.Selectable:IsInteractable() end

---@class Engine.UI.Slider : Engine.UI.Selectable
---@field minValue number
---@field maxValue number
---@field wholeNumbers boolean
---@field value number
---@field normalizedValue number
Engine.UI.Slider = {}

---@param arg1 number
function Engine.UI.Slider:SetValueWithoutNotify(arg1) end

---@class Engine.UI.Text : Engine.UI.Graphic
---@field text string
---@field fontSize integer
---@field richText boolean
Engine.UI.Text = {}

---@class Engine.UI.Toggle : Engine.UI.Selectable
---@field isOn boolean
---@field group Engine.UI.ToggleGroup
Engine.UI.Toggle = {}

---@param arg1 boolean
function Engine.UI.Toggle:SetIsOnWithoutNotify(arg1) end

---@class Engine.UI.ToggleGroup : Engine.Behaviour
---@field allowSwitchOff boolean
Engine.UI.ToggleGroup = {}

---@return boolean
function Engine.UI.ToggleGroup:AnyTogglesOn() end

---@return Engine.UI.Toggle[]
function Engine.UI.ToggleGroup:ActiveToggles() end

function Engine.UI.ToggleGroup:SetAllTogglesOff() end

---@class Engine.Vector2
---@field x number default 0
---@field y number default 0
---@overload fun(x?: number, y?: number): Engine.Vector2
Engine.Vector2 = {}

---@class Engine.Vector3
---@field x number default 0
---@field y number default 0
---@field z number default 0
---@overload fun(x?: number, y?: number, z?: number): Engine.Vector3
Engine.Vector3 = {}

---@class Engine.WebRequest : Engine.AsyncOperation
---@field url string (read-only) 
---@field method string (read-only) 
---@field responseCode number (read-only) 
---@field text string (read-only) 
---@field error string (read-only) 
---@field isNetworkError boolean (read-only) 
---@field isHttpError boolean (read-only) 
---@field downloadProgress number (read-only) 
---@field responseHeaders table<string, string> (read-only) 
Engine.WebRequest = {}

---@param arg1 string
---@return Engine.WebRequest
function Engine.WebRequest.Get(arg1) end

---@param arg1 string
---@param arg2 string
---@param arg3? string
---@return Engine.WebRequest
function Engine.WebRequest.Post(arg1, arg2, arg3) end

---@param arg1 string
---@param arg2 string
---@return Engine.WebRequest
function Engine.WebRequest.Put(arg1, arg2) end

---@param arg1 string
---@return string
function Engine.WebRequest.Escape(arg1) end

---@param arg1 string
---@param arg2 string
function Engine.WebRequest:SetHeader(arg1, arg2) end

---@param arg1 number
function Engine.WebRequest:SetTimeout(arg1) end

function Engine.WebRequest:Send() end

function Engine.WebRequest:Dispose() end

---@class FileUtil
---@overload fun(): FileUtil
FileUtil = {}

---@return FileUtil
function FileUtil.New() end

---@param arg1 string
---@param arg2 string
function FileUtil.CreateFile(arg1, arg2) end

---@param arg1 string
---@return boolean
function FileUtil.CheckFolder(arg1) end

---@param arg1 string
---@param arg2 function
function FileUtil.ClearFolder(arg1, arg2) end

---@param arg1 string
---@param arg2 function
function FileUtil.ClearFiles(arg1, arg2) end

---@param arg1 string
---@param arg2 string
---@param arg3 string
function FileUtil.ChangeFileSuffixByFolder(arg1, arg2, arg3) end

---@param arg1 string
function FileUtil.CheckAndCreateFolder(arg1) end

---@param arg1 string
---@return boolean
function FileUtil.CheckFileInUse(arg1) end

---@param arg1 string
---@return string
function FileUtil.GetFileText(arg1) end

---@param arg1 string
---@param arg2 string
---@param arg3? any
function FileUtil.SaveString(arg1, arg2, arg3) end

---@param arg1 string
---@param arg2? any
---@return string
function FileUtil.LoadString(arg1, arg2) end

---@param arg1 string
---@param arg2 string
function FileUtil.CopyFile(arg1, arg2) end

---@param arg1 string
---@param arg2 string
---@param arg3? string[]
function FileUtil.CopyFolder(arg1, arg2, arg3) end

---@param arg1 string
---@param arg2 string
---@return string[]?
function FileUtil.GetFileNamesWithSuffix(arg1, arg2) end

---@param arg1 string
---@param arg2 string
---@return string[]?
function FileUtil.GetAllFileNamesWithSuffix(arg1, arg2) end

---@param arg1 string
---@param arg2 string
---@return string[]?
function FileUtil.GetFilesWithSuffix(arg1, arg2) end

---@param arg1 string
---@param arg2 string
---@return string[]?
function FileUtil.GetAllFilesWithSuffix(arg1, arg2) end

---The scripts' per-frame functions: phases Update (dt), LateUpdate (), FixedUpdate (dt) and SceneLoaded (index, name)
---@class Looper
Looper = {}

---Calls fn every Update, LateUpdate, FixedUpdate or SceneLoaded; false when already added
---@param phase string
---@param fn function
---@param self? any
---@return boolean
Looper.Add = function(phase, fn, self) end

---Stops calling fn (with that self) in the phase; false when it was not subscribed
---@param phase string
---@param fn function
---@param self? any
---@return boolean
Looper.Remove = function(phase, fn, self) end

---The number of subscribers of the phase
---@param phase string
---@return integer
Looper.Count = function(phase) end

M_Component = {}

---@enum M_Component.FillDirection
M_Component.FillDirection = {
    Vertical = 0,
    Horizontal = 1,
}

---@enum M_Component.FillPoint
M_Component.FillPoint = {
    TopLeft = 0,
    TopRight = 1,
    BottomLeft = 2,
    BottomRight = 3,
}

---@class M_Component.RepeatItemList : Engine.Behaviour
---@field parentNode Engine.SceneObject
---@field childNode Engine.SceneObject
M_Component.RepeatItemList = {}

function M_Component.RepeatItemList:DoInit() end

function M_Component.RepeatItemList:DoDestroy() end

---@param arg1 integer
function M_Component.RepeatItemList:SetNodeItemCount(arg1) end

---@param arg1 integer
---@return integer
function M_Component.RepeatItemList:AddNodeItem2Last(arg1) end

---@param arg1 integer
---@param arg2 boolean
function M_Component.RepeatItemList:RemoveNodeItemByNodeIdx(arg1, arg2) end

---@param arg1 boolean
function M_Component.RepeatItemList:ClearNodeItem(arg1) end

---@param arg1 integer
---@return Engine.SceneObject
function M_Component.RepeatItemList:GetNodeObj(arg1) end

---@param arg1 function
function M_Component.RepeatItemList:SetUpdateItemDataHandler(arg1) end

---@class M_Component.SortRepeatItemList : M_Component.RepeatItemList
---@field fillPoint integer
---@field fillDirection integer
---@field fixedCount integer
---@field itemSpaceX number
---@field itemSpaceY number
---@field slidable boolean
---@field scrollRect Engine.UI.ScrollRect
---@field viewport Engine.RectTransform
M_Component.SortRepeatItemList = {}

function M_Component.SortRepeatItemList:DoInit() end

---@param arg1 integer
---@param arg2? boolean
function M_Component.SortRepeatItemList:SetNodeItemCount(arg1, arg2) end

---@param arg1 integer
---@return integer
function M_Component.SortRepeatItemList:AddNodeItem2Last(arg1) end

---@class M_Component.UIElements : Engine.Behaviour
---@field elements Engine.SceneObject[]
M_Component.UIElements = {}

---@param arg1 string
---@return Engine.SceneObject
function M_Component.UIElements:GetUIGameObject(arg1) end

---@param arg1? integer
function M_Component.UIElements:ClearElements(arg1) end

---@param arg1 integer
---@param arg2 Engine.SceneObject
function M_Component.UIElements:SetElement(arg1, arg2) end

M_Core = {}

---@class M_Core.BaseManager : Engine.Behaviour
M_Core.BaseManager = {}

function M_Core.BaseManager:DoInit() end

function M_Core.BaseManager:DoRemove() end

---@class M_Core.ByteBuffer
---@overload fun(): M_Core.ByteBuffer
---@overload fun(arg1: string): M_Core.ByteBuffer
M_Core.ByteBuffer = {}

---@overload fun(arg1: string): M_Core.ByteBuffer
---@return M_Core.ByteBuffer
function M_Core.ByteBuffer.New() end

function M_Core.ByteBuffer:Close() end

---@param arg1 integer
function M_Core.ByteBuffer:WriteByte(arg1) end

---@param arg1 integer
function M_Core.ByteBuffer:WriteInt(arg1) end

---@param arg1 integer
function M_Core.ByteBuffer:WriteShort(arg1) end

---@param arg1 string
function M_Core.ByteBuffer:WriteLong(arg1) end

---@param arg1 number
function M_Core.ByteBuffer:WriteFloat(arg1) end

---@param arg1 number
function M_Core.ByteBuffer:WriteDouble(arg1) end

---@param arg1 string
function M_Core.ByteBuffer:WriteString(arg1) end

---@param arg1 string
function M_Core.ByteBuffer:WriteByteArray(arg1) end

---@return integer
function M_Core.ByteBuffer:ReadByte() end

---@return integer
function M_Core.ByteBuffer:ReadInt() end

---@return integer
function M_Core.ByteBuffer:ReadShort() end

---@return string
function M_Core.ByteBuffer:ReadLong() end

---@return number
function M_Core.ByteBuffer:ReadFloat() end

---@return number
function M_Core.ByteBuffer:ReadDouble() end

---@param arg1 integer
---@return string
function M_Core.ByteBuffer:ReadString(arg1) end

---@param arg1 integer
---@return string
function M_Core.ByteBuffer:ReadByteArray(arg1) end

---@return string
function M_Core.ByteBuffer:ToBytes() end

---@param arg1 integer
---@param arg2 integer
---@return string
function M_Core.ByteBuffer:GetBytes(arg1, arg2) end

---@param arg1 string
---@param arg2 integer
---@param arg3 integer
function M_Core.ByteBuffer:SetBytes(arg1, arg2, arg3) end

---@return boolean
function M_Core.ByteBuffer:IsEnd() end

---@class M_Core.CoreAudioMgr : M_Core.BaseManager
M_Core.CoreAudioMgr = {}

---@overload fun(self: M_Core.CoreAudioMgr, arg1: Engine.AudioSource, arg2: Engine.AudioClip, arg3: number)
---@param arg1 Engine.AudioSource
---@param arg2 Engine.AudioClip
function M_Core.CoreAudioMgr:Play(arg1, arg2) end

---@param arg1 Engine.AudioClip
---@param arg2 Engine.Vector3
function M_Core.CoreAudioMgr:Play3DVoice(arg1, arg2) end

---@param arg1 Engine.AudioSource
function M_Core.CoreAudioMgr:Stop(arg1) end

---@param arg1 Engine.AudioSource
---@param arg2 number
function M_Core.CoreAudioMgr:SetVolume(arg1, arg2) end

---@class M_Core.CoreLayerMgr : M_Core.BaseManager
---@field uiRoot Engine.SceneObject
M_Core.CoreLayerMgr = {}

---@param arg1 integer
---@param arg2? string
function M_Core.CoreLayerMgr:PushLayer(arg1, arg2) end

---@param arg1 integer
---@return Engine.SceneObject
function M_Core.CoreLayerMgr:GetLayer(arg1) end

---@return Engine.SceneObject
function M_Core.CoreLayerMgr:GetTopLayer() end

---@return Engine.SceneObject
function M_Core.CoreLayerMgr:GetBottomLayer() end

---@param arg1 integer
---@return boolean
function M_Core.CoreLayerMgr:HasLayer(arg1) end

---@class M_Core.CoreSceneMgr : M_Core.BaseManager
M_Core.CoreSceneMgr = {}

---@param arg1 string
---@return Engine.SceneObject
function M_Core.CoreSceneMgr:FindGameObject(arg1) end

---@param arg1 string
---@return Engine.SceneObject
function M_Core.CoreSceneMgr:FindGameObjectWithUnactive(arg1) end

---@param arg1 string
---@return Engine.SceneObject
function M_Core.CoreSceneMgr:CreateGameObject(arg1) end

---@class M_Core.CoreSocketMgr : M_Core.BaseManager
M_Core.CoreSocketMgr = {}

---@param arg1 string
---@param arg2 integer
function M_Core.CoreSocketMgr:SendConnect(arg1, arg2) end

function M_Core.CoreSocketMgr:SendDisconnect() end

---@param arg1 string
function M_Core.CoreSocketMgr:SendMessage(arg1) end

---@param arg1 string
function M_Core.CoreSocketMgr:SendBytes(arg1) end

---@enum M_Core.UITouchEventType
M_Core.UITouchEventType = {
    ON_POINTER_ENTER = 0,
    ON_POINTER_EXIT = 1,
    ON_POINTER_DOWN = 2,
    ON_POINTER_UP = 3,
    ON_POINTER_CLICK = 4,
    ON_POINTER_DOUBLE_CLICK = 5,
    ON_BEGIN_DRAG = 6,
    ON_DRAG = 7,
    ON_END_DRAG = 8,
    ON_SCROLL = 9,
    ON_UPDATE_SELECTED = 10,
    ON_DESELECT = 11,
    ON_MOVE = 12,
    ON_SUBMIT = 13,
    ON_CANCEL = 14,
    ON_END_EDIT = 15,
    ON_VALUE_CHANGE = 16,
    DEFAULT = 17,
}

M_Logic = {}

---@class M_Logic.AudioMgr : M_Core.CoreAudioMgr
M_Logic.AudioMgr = {}

---@overload fun(self: M_Logic.AudioMgr, arg1: Engine.AudioClip, arg2: number)
---@overload fun(self: M_Logic.AudioMgr, arg1: string)
---@overload fun(self: M_Logic.AudioMgr, arg1: string, arg2: number)
---@param arg1 Engine.AudioClip
function M_Logic.AudioMgr:PlayMusic(arg1) end

---@overload fun(self: M_Logic.AudioMgr, arg1: Engine.AudioClip, arg2: number)
---@overload fun(self: M_Logic.AudioMgr, arg1: string)
---@overload fun(self: M_Logic.AudioMgr, arg1: string, arg2: number)
---@param arg1 Engine.AudioClip
function M_Logic.AudioMgr:PlaySound(arg1) end

---@overload fun(self: M_Logic.AudioMgr, arg1: string, arg2: Engine.AudioClip, arg3: number)
---@overload fun(self: M_Logic.AudioMgr, arg1: string, arg2: string)
---@overload fun(self: M_Logic.AudioMgr, arg1: string, arg2: string, arg3: number)
---@param arg1 string
---@param arg2 Engine.AudioClip
function M_Logic.AudioMgr:PlayByAudioKey(arg1, arg2) end

---@param arg1 string
---@param arg2 number
function M_Logic.AudioMgr:SetVolumeByAudioKey(arg1, arg2) end

---@param arg1 integer
---@param arg2 number
function M_Logic.AudioMgr:SetVolumeByAudioStyle(arg1, arg2) end

---@param arg1 number
function M_Logic.AudioMgr:SetMusicVolume(arg1) end

---@param arg1 number
function M_Logic.AudioMgr:SetSoundVolume(arg1) end

---@param arg1 string
function M_Logic.AudioMgr:StopByAudioKey(arg1) end

---@param arg1 integer
function M_Logic.AudioMgr:StopByAudioStyle(arg1) end

function M_Logic.AudioMgr:StopMusic() end

function M_Logic.AudioMgr:StopSound() end

---@param arg1 integer
---@param arg2 string
---@return Engine.AudioSource
function M_Logic.AudioMgr:CreateAudioSource(arg1, arg2) end

---@param arg1 string
---@return Engine.AudioSource
function M_Logic.AudioMgr:GetAudioSource(arg1) end

---@param arg1 integer
---@return Engine.AudioSource
function M_Logic.AudioMgr:GetFreeAudioSourceByAudioStyle(arg1) end

---@class M_Logic.CS2Lua
---@overload fun(): M_Logic.CS2Lua
M_Logic.CS2Lua = {}

---@return M_Logic.CS2Lua
function M_Logic.CS2Lua.New() end

---@return M_Core.BaseManager
function M_Logic.CS2Lua.GetNetManager() end

---@return M_Logic.LayerMgr
function M_Logic.CS2Lua.GetLayerManager() end

---@return M_Logic.AudioMgr
function M_Logic.CS2Lua.GetAudioManager() end

---@return M_Logic.SceneMgr
function M_Logic.CS2Lua.GetSceneManager() end

---@class M_Logic.FishAICom : Engine.Behaviour
---@field fishImg Engine.Texture[]
---@field swimArea M_Logic.SwimLimitArea
---@field limitFish M_Logic.FishAILimit
---@field curFish M_Logic.FishAIInfo
---@field tarFish M_Logic.FishAIInfo
---@field _swimTime number
---@field _changeDicTime number
---@field _changeSpeedTime number
---@field _changeScaleTime number
---@field _changeAlphyTime number
---@field _upSpeedValue number
---@field _upScaleValue number
---@field _upAlphaValue number
---@field _bornPos Engine.Vector2
---@field UpdateFishTime number
---@field DiaoDian Engine.RectTransform
---@field Point Engine.RectTransform
---@field Out boolean
M_Logic.FishAICom = {}

function M_Logic.FishAICom:SetIdleStatus() end

function M_Logic.FishAICom:SetEatStatus() end

function M_Logic.FishAICom:SetHookStatus() end

---@class M_Logic.FishAIInfo
---@field swimSpeed number
---@field swimDicAngleSpeed number
---@field swimScale number
---@field swimAlpha number
---@field swimDicAngle number
---@overload fun(): M_Logic.FishAIInfo
M_Logic.FishAIInfo = {}

---@return M_Logic.FishAIInfo
function M_Logic.FishAIInfo.New() end

---@class M_Logic.FishAILimit
---@field limitSwimSpeed Engine.Vector2
---@field limitSwimScale Engine.Vector2
---@field limitSwimAlpha Engine.Vector2
---@field limitUpSwimSpeed Engine.Vector2
---@field limitUpSwimScale Engine.Vector2
---@field limitUpSwimAlpha Engine.Vector2
---@field limitChangeSpeedTime Engine.Vector2
---@field limitChangeScaleTime Engine.Vector2
---@field limitChangeAlphaTime Engine.Vector2
---@field limitChangeAngleTime Engine.Vector2
---@overload fun(): M_Logic.FishAILimit
M_Logic.FishAILimit = {}

---@return M_Logic.FishAILimit
function M_Logic.FishAILimit.New() end

---@return number
function M_Logic.FishAILimit:GetInitSwimSpeed() end

---@return number
function M_Logic.FishAILimit:GetInitSwimScale() end

---@return number
function M_Logic.FishAILimit:GetInitSwimAlpha() end

---@class M_Logic.LayerMgr : M_Core.CoreLayerMgr
M_Logic.LayerMgr = {}

---@param arg1 string
---@return Engine.SceneObject
function M_Logic.LayerMgr:GetUIPrefab(arg1) end

---@class M_Logic.LuaEventHandler
---@overload fun(): M_Logic.LuaEventHandler
M_Logic.LuaEventHandler = {}

---@return M_Logic.LuaEventHandler
function M_Logic.LuaEventHandler.New() end

---@param arg1 Engine.Component
function M_Logic.LuaEventHandler.ClearListeners(arg1) end

---@param arg1 Engine.SceneObject
---@param arg2 integer
---@param arg3 function
function M_Logic.LuaEventHandler.AddGameObjectListener(arg1, arg2, arg3) end

---@param arg1 Engine.UI.Button
---@param arg2 function
function M_Logic.LuaEventHandler.AddButtonListener(arg1, arg2) end

---@param arg1 Engine.UI.Toggle
---@param arg2 function
function M_Logic.LuaEventHandler.AddToggleListener(arg1, arg2) end

---@param arg1 Engine.UI.Slider
---@param arg2 function
function M_Logic.LuaEventHandler.AddSliderValueChangeListener(arg1, arg2) end

---@param arg1 Engine.UI.InputField
---@param arg2 function
function M_Logic.LuaEventHandler.AddInputValidateListener(arg1, arg2) end

---@param arg1 Engine.UI.InputField
---@param arg2 function
function M_Logic.LuaEventHandler.AddInputChangeListener(arg1, arg2) end

---@param arg1 Engine.UI.InputField
---@param arg2 function
function M_Logic.LuaEventHandler.AddInputEndEditListener(arg1, arg2) end

---@class M_Logic.LuaLanguageHandler
M_Logic.LuaLanguageHandler = {}

---@param arg1 string
---@return string
function M_Logic.LuaLanguageHandler.GetText(arg1) end

---@param arg1 integer
function M_Logic.LuaLanguageHandler.SetType(arg1) end

---@return integer
function M_Logic.LuaLanguageHandler.GetType() end

---@class M_Logic.LuaResHandler
---@overload fun(): M_Logic.LuaResHandler
M_Logic.LuaResHandler = {}

---@return M_Logic.LuaResHandler
function M_Logic.LuaResHandler.New() end

---@overload fun(arg1: string, arg2: integer, arg3: function)
---@param arg1 string
---@param arg2 Engine.SceneObject
---@param arg3 function
function M_Logic.LuaResHandler.AddUIPrefab(arg1, arg2, arg3) end

---@param arg1 string
function M_Logic.LuaResHandler.RemoveUIPrefab(arg1) end

---@class M_Logic.LuaUtilHandler
---@overload fun(): M_Logic.LuaUtilHandler
M_Logic.LuaUtilHandler = {}

---@return M_Logic.LuaUtilHandler
function M_Logic.LuaUtilHandler.New() end

---@param arg1 Engine.SceneObject
---@param arg2 boolean
function M_Logic.LuaUtilHandler.SetActive(arg1, arg2) end

---@param arg1 Engine.SceneObject
---@param arg2 number
---@param arg3 number
function M_Logic.LuaUtilHandler.SetAnchoredPosition(arg1, arg2, arg3) end

---@param arg1 Engine.SceneObject
---@return Engine.Vector2
function M_Logic.LuaUtilHandler.GetAnchoredPosition(arg1) end

---@overload fun(arg1: Engine.SceneObject, arg2: number, arg3: number, arg4: number)
---@param arg1 Engine.SceneObject
---@param arg2 number
function M_Logic.LuaUtilHandler.SetScale(arg1, arg2) end

---@param arg1 Engine.SceneObject
---@param arg2 string
function M_Logic.LuaUtilHandler.SetText(arg1, arg2) end

---@param arg1 Engine.SceneObject
---@param arg2 Engine.Color
function M_Logic.LuaUtilHandler.SetTextColor(arg1, arg2) end

---@param arg1 Engine.SceneObject
---@return string
function M_Logic.LuaUtilHandler.GetText(arg1) end

---@param arg1 Engine.SceneObject
---@param arg2 string
function M_Logic.LuaUtilHandler.SetInputText(arg1, arg2) end

---@param arg1 Engine.SceneObject
---@return string
function M_Logic.LuaUtilHandler.GetInputText(arg1) end

---@param arg1 Engine.SceneObject
---@param arg2 number
function M_Logic.LuaUtilHandler.SetSliderValue(arg1, arg2) end

---@param arg1 Engine.SceneObject
---@param arg2 Engine.Color
function M_Logic.LuaUtilHandler.SetImageColor(arg1, arg2) end

---@param arg1 Engine.SceneObject
---@param arg2 string
---@param arg3 boolean
function M_Logic.LuaUtilHandler.SetImage(arg1, arg2, arg3) end

---@param arg1 Engine.SceneObject
---@param arg2 string
---@param arg3 boolean
function M_Logic.LuaUtilHandler.SetRawImage(arg1, arg2, arg3) end

---@param arg1 Engine.SceneObject
---@param arg2 string
---@return Engine.SceneObject
function M_Logic.LuaUtilHandler.GetChildByName(arg1, arg2) end

---@param arg1 Engine.SceneObject
---@param arg2 string
---@return Engine.Component
function M_Logic.LuaUtilHandler.GetComponentByName(arg1, arg2) end

---@class M_Logic.SceneMgr : M_Core.CoreSceneMgr
M_Logic.SceneMgr = {}

---@param arg1 string
function M_Logic.SceneMgr:SwitchScene(arg1) end

---@param arg1 string
function M_Logic.SceneMgr:SwitchSceneAsync(arg1) end

---@class M_Logic.SocketMgr : M_Core.CoreSocketMgr
M_Logic.SocketMgr = {}

---@param arg1 string
---@param arg2 integer
function M_Logic.SocketMgr:SendConnect(arg1, arg2) end

---@class M_Logic.SwimLimitArea
---@field points Engine.Vector2[]
---@overload fun(): M_Logic.SwimLimitArea
M_Logic.SwimLimitArea = {}

---@return M_Logic.SwimLimitArea
function M_Logic.SwimLimitArea.New() end

---@enum TextEncoding
TextEncoding = {
    Default = 0,
    UTF8 = 1,
    Unicode = 2,
    BigEndianUnicode = 3,
}

---@class _GConst
---@field FRAME_RATE number (read-only) 60
---@field APP_NAME string (read-only) "Tidewell"
---@field APP_PREFIX string (read-only) "Tidewell_"
---@field EXT_NAME string (read-only) ".u3d"
---@field ASSET_DIR string (read-only) "StreamingAssets"
---@field WEB_URL string (read-only) 
---@field FILE_VERSION_NAT string (read-only) "version_nat.txt"
---@field FILE_VERSION_WEB string (read-only) "version_web.txt"
---@field FIXED_OBJ_NAME string (read-only) "Fixed"
---@field TO_SERVER_SEEK string (read-only) 
---@field frameworkRoot string (read-only) 
---@overload fun(): _GConst
_GConst = {}

---@return _GConst
function _GConst.New() end

---@enum _GLanguageType
_GLanguageType = {
    zhCN = 0,
    zhTW = 1,
}

---@class _GLayer
---@field First number (read-only) 0
---@field Second number (read-only) 1
---@field Third number (read-only) 2
---@field Fourth number (read-only) 3
---@field Fifth number (read-only) 4
---@overload fun(): _GLayer
_GLayer = {}

---@return _GLayer
function _GLayer.New() end

---@class _GPath
---@field BundleResourcePath string (read-only) 
---@field DataPath string (read-only) 
---@overload fun(): _GPath
_GPath = {}

---@return _GPath
function _GPath.New() end

---@return string
function _GPath.GetPlatformName() end

---@return string
function _GPath.GetWebVersionUrl() end

---@return string
function _GPath.GetDataPath() end

---@return string
function _GPath.GetStreamingAssetsPath() end

