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

---The game server the package names (package.json's server), or nil when it names none
---@type any table {host, port} or nil
PackageServer = nil

---The engine's script table: values, scene objects, components, assets, UI and services
---@class Engine
Engine = {}

---The members of a class, of an object's class or of a registered table named by its path, bases' included: records {name, kind, owner, description, signature, returns, type, value, readOnly}
---@param classOrObject any
---@return any[]
Engine.Describe = function(classOrObject) end

---Plays the states of an animator controller on its scene object, switching on its parameters
---@class Engine.Animator : Engine.Behaviour
---@field stateName string (read-only) The playing state's name ("" before the first frame)
---@field normalizedTime number (read-only) Time played in the state as a share of its clip (loops counted)
---@field speed number Playback speed factor
Engine.Animator = {}

---Switches to the state now, at a share of its length (0 unless given); false when there is no such state
---@param stateName string
---@param normalizedTime? number
---@return boolean
function Engine.Animator:Play(stateName, normalizedTime) end

---Sets a number parameter
---@param name string
---@param value number
function Engine.Animator:SetFloat(name, value) end

---Sets an integer parameter
---@param name string
---@param value integer
function Engine.Animator:SetInteger(name, value) end

---Sets a boolean parameter
---@param name string
---@param value boolean
function Engine.Animator:SetBool(name, value) end

---Sets a trigger (cleared when a transition uses it)
---@param name string
function Engine.Animator:SetTrigger(name) end

---Clears a trigger
---@param name string
function Engine.Animator:ResetTrigger(name) end

---A number parameter's value
---@param name string
---@return number
function Engine.Animator:GetFloat(name) end

---An integer parameter's value
---@param name string
---@return integer
function Engine.Animator:GetInteger(name) end

---A boolean parameter's value
---@param name string
---@return boolean
function Engine.Animator:GetBool(name) end

---True while that state plays
---@param stateName string
---@return boolean
function Engine.Animator:IsInState(stateName) end

---The running application: its platform, folders, frame rate and quitting
---@class Engine.Application
---@field platform string (read-only) The running platform's name: desktop, android, ios or an editor variant
---@field isEditor boolean (read-only) True on the editor platforms
---@field isMobilePlatform boolean (read-only) True on android and ios
---@field dataPath string (read-only) The application data folder: the game package
---@field persistentDataPath string (read-only) The writable data folder (--data-dir, or ~/.local/share/tidewell)
---@field streamingAssetsPath string (read-only) The built-in asset folder of the package (its StreamingAssets folder on the desktop)
---@field targetFrameRate integer Frames per second the player paces real-time runs to
Engine.Application = {}

---Ends the run after this frame with the exit status (0 when left out)
---@param code? integer
function Engine.Application.Quit(code) end

---A bundle file a script opened itself; it closes when the script lets go of it
---@class Engine.AssetBundle : Engine.Object
---@field label string (read-only) The name it was opened under
---@field isOpen boolean (read-only) False once unloaded
Engine.AssetBundle = {}

---Opens a bundle file by path, file:// or jar:file:// URL; nil (logged) when it can't
---@param url string
---@return Engine.AssetBundle
function Engine.AssetBundle.LoadFromFile(url) end

---The names of its objects
---@return string[]
function Engine.AssetBundle:AssetNames() end

---True when it holds an object of that name
---@param name string
---@return boolean
function Engine.AssetBundle:Contains(name) end

---Its object of that name and kind (any when left out), or nil
---@param name string
---@param kind? string
---@return Engine.AssetObject
function Engine.AssetBundle:LoadAsset(name, kind) end

---Every object of the kind (all when left out)
---@param kind? string
---@return Engine.AssetObject[]
function Engine.AssetBundle:LoadAllAssets(kind) end

---Closes the bundle; with true the objects taken from it are destroyed too
---@param unloadAllLoadedObjects? boolean
function Engine.AssetBundle:Unload(unloadAllLoadedObjects) end

---An object taken from a bundle or the built-in resources
---@class Engine.AssetObject : Engine.Object
---@field kind string (read-only) Its kind: "text", "texture", "sprite", "audio", "font", "template"...
Engine.AssetObject = {}

---Work that finishes over frames: a bundle read, a scene load, a web request
---@class Engine.AsyncOperation
---@field isDone boolean (read-only) True once the work has finished
---@field progress number (read-only) From 0 to 1
Engine.AsyncOperation = {}

---Calls fn() on the main thread when done (at once when already done)
---@param fn function
function Engine.AsyncOperation:OnCompleted(fn) end

---A sound asset (WAV, Ogg Vorbis, MP3), decoded on first play
---@class Engine.AudioClip : Engine.AssetObject
---@field length number (read-only) Its length in seconds
---@field frequency integer (read-only) Samples per second
---@field channels integer (read-only) 1 for mono, 2 for stereo
---@field samples number (read-only) Samples per channel
Engine.AudioClip = {}

---Where spatial sources are heard from (one per scene, usually on the camera)
---@class Engine.AudioListener : Engine.Behaviour
Engine.AudioListener = {}

---An emitter on a scene object that plays its clip at its volume, once or looping
---@class Engine.AudioSource : Engine.Behaviour
---@field clip Engine.AudioClip The clip it plays
---@field loop boolean Whether the clip starts again when it ends
---@field playOnAwake boolean Whether it starts playing when it is created
---@field spatial boolean Whether its volume falls off with the distance to the listener
---@field minDistance number Full volume up to this distance
---@field maxDistance number Silent beyond this distance
---@field volume number From 0 to 1
---@field isPlaying boolean (read-only) True while the clip plays
---@field time number Seconds into the clip
Engine.AudioSource = {}

---Plays the clip from its start
function Engine.AudioSource:Play() end

---Stops and rewinds
function Engine.AudioSource:Stop() end

---Pauses where it is
function Engine.AudioSource:Pause() end

---Goes on from where it was paused
function Engine.AudioSource:UnPause() end

---Plays the clip once at a world point on a new object, removed when the clip ends; returns its source
---@param clip Engine.AudioClip
---@param position Engine.Vector3
---@param volume number
---@return Engine.AudioSource
function Engine.AudioSource.PlayClipAtPoint(clip, position, volume) end

---Encodings a downloaded audio clip may be asked for
---@enum Engine.AudioType
Engine.AudioType = {
    ---Any encoding
    Unknown = 0,
    ---WAV
    WAV = 1,
    ---Ogg Vorbis or Opus
    OGG = 2,
    ---MP3
    MP3 = 3,
}

---A component that can be switched on and off
---@class Engine.Behaviour : Engine.Component
---@field enabled boolean Whether it gets its per-frame calls
Engine.Behaviour = {}

---A view of the 3D scene, drawn under the UI
---@class Engine.Camera : Engine.Behaviour
---@field fieldOfView number The vertical field of view in degrees
---@field orthographic boolean Whether the view is orthographic
---@field orthographicSize number Half the height of an orthographic view
---@field nearClipPlane number Nothing nearer than this is drawn
---@field farClipPlane number Nothing farther than this is drawn
---@field backgroundColor Engine.Color The colour it clears to
---@field cullingMask integer Bit i set: objects on layer i are drawn
---@field depth number Cameras draw in increasing depth
Engine.Camera = {}

---Where a world point is seen: pixels from the screen's bottom left, z the distance ahead
---@param world Engine.Vector3
---@return Engine.Vector3
function Engine.Camera:WorldToScreenPoint(world) end

---The world point seen at a pixel, z units ahead
---@param screen Engine.Vector3
---@return Engine.Vector3
function Engine.Camera:ScreenToWorldPoint(screen) end

---A colour {r, g, b, a} with channels from 0 to 1; alpha 1 unless given
---@class Engine.Color
---@field r number default 0
---@field g number default 0
---@field b number default 0
---@field a number default 1
---@overload fun(r?: number, g?: number, b?: number, a?: number): Engine.Color
Engine.Color = {}

---A part attached to a scene object
---@class Engine.Component : Engine.Object
---@field name string (read-only) Its scene object's name
---@field sceneObject Engine.SceneObject (read-only) The scene object it is attached to
---@field transform Engine.Transform (read-only) Its scene object's transform
---@field isActiveAndEnabled boolean (read-only) True when its object is active in the hierarchy and it is enabled
Engine.Component = {}

---The first component of the kind on the same scene object, or nil
---@param kind any
---@return Engine.Component
function Engine.Component:GetComponent(kind) end

---A web request's response; empty once its callback has returned
---@class Engine.DownloadHandler
---@field text string (read-only) The body (its bytes, as a Lua string)
---@field texture Engine.Texture (read-only) The decoded image of a texture request, or nil
---@field audioClip Engine.AudioClip (read-only) The decoded clip of an audio request, or nil
---@field assetBundle Engine.AssetBundle (read-only) The opened bundle of a bundle request, or nil
---@field error string (read-only) Why the body did not decode, or ""
---@field isDisposed boolean (read-only) True once the callback has returned
Engine.DownloadHandler = {}

---A directional light shining along its object's forward
---@class Engine.Light : Engine.Behaviour
---@field color Engine.Color The light's colour
---@field intensity number How strongly it lights
Engine.Light = {}

---How a mesh or the sky is drawn: a shader name and colours
---@class Engine.Material : Engine.AssetObject
---@field color Engine.Color The main colour: a mesh's tint, the top of the sky
---@field shader string The shader's name as the material file gives it
Engine.Material = {}

---Draws a built-in mesh at its object
---@class Engine.MeshRenderer : Engine.Behaviour
---@field material Engine.Material Its colour tints the mesh; nil: white
---@field texture Engine.Texture Laid across the mesh; nil: the colour alone
Engine.MeshRenderer = {}

---A walkable area of convex polygons in its object's space; all enabled areas form one mesh
---@class Engine.NavArea : Engine.Behaviour
Engine.NavArea = {}

---Rebuilds the mesh after polygons were changed in code
function Engine.NavArea:Refresh() end

---Walks its object to a destination over the walkable areas (NavArea)
---@class Engine.NavMeshAgent : Engine.Behaviour
---@field speed number Top speed, units per second
---@field acceleration number Units per second per second (0 or less: no limit)
---@field angularSpeed number Turning speed, degrees per second (0 or less: no limit)
---@field stoppingDistance number Rests this far from the end of the path
---@field autoBraking boolean Whether it brakes to rest at the end
---@field updateRotation boolean Whether it turns towards where it goes
---@field isStopped boolean When set it stands still and keeps its path
---@field destination Engine.Vector3 Where it walks to; setting it finds a path
---@field remainingDistance number (read-only) Along the path to its end; 0 without a path
---@field hasPath boolean (read-only) True while it has a path
---@field pathStatus integer (read-only) An Engine.NavPathStatus value
---@field velocity Engine.Vector3 (read-only) Its velocity, units per second
---@field pathCorners Engine.Vector3[] (read-only) The path's corners from where it is to the end
Engine.NavMeshAgent = {}

---Finds a path to the point and walks it; false outside every loaded scene
---@param target Engine.Vector3
---@return boolean
function Engine.NavMeshAgent:SetDestination(target) end

---Forgets the destination and the path; it stands still
function Engine.NavMeshAgent:ResetPath() end

---Whether an agent's path reaches its destination: Complete, Partial (as near as it can) or Invalid (none)
---@enum Engine.NavPathStatus
Engine.NavPathStatus = {
    Complete = 0,
    Partial = 1,
    Invalid = 2,
}

---The base of scene objects, components and assets: a name and an identity; a destroyed one equals nil
---@class Engine.Object
---@field name string The object's name
---@field typeName string (read-only) The registered type name ("M_Component.UIElements", "Image")
Engine.Object = {}

---A number unique to this object in the run
---@return number
function Engine.Object:GetInstanceID() end

---Destroys the object at the end of the frame (nil is ignored)
---@param object Engine.Object
function Engine.Object.Destroy(object) end

---Destroys the object now (nil is ignored)
---@param object Engine.Object
function Engine.Object.DestroyImmediate(object) end

---A rotation {x, y, z, w}; Engine.Quaternion() is no rotation
---@class Engine.Quaternion
---@field x number default 0
---@field y number default 0
---@field z number default 0
---@field w number default 1
---@overload fun(x?: number, y?: number, z?: number, w?: number): Engine.Quaternion
Engine.Quaternion = {}

---A rectangle {x, y, width, height}
---@class Engine.Rect
---@field x number default 0
---@field y number default 0
---@field width number default 0
---@field height number default 0
---@overload fun(x?: number, y?: number, width?: number, height?: number): Engine.Rect
Engine.Rect = {}

---The rectangle of a UI object: anchors, pivot, size and position within its parent's rectangle
---@class Engine.RectTransform : Engine.Transform
---@field anchoredPosition Engine.Vector2 The pivot's position relative to the anchors' reference point
---@field sizeDelta Engine.Vector2 The size beyond the anchors' span (the size itself when the anchors meet)
---@field anchorMin Engine.Vector2 Lower-left anchor as a share of the parent's rectangle
---@field anchorMax Engine.Vector2 Upper-right anchor as a share of the parent's rectangle
---@field pivot Engine.Vector2 The point it is placed and scaled around, as a share of its own size
---@field offsetMin Engine.Vector2 Lower-left corner relative to the lower-left anchor
---@field offsetMax Engine.Vector2 Upper-right corner relative to the upper-right anchor
---@field rect Engine.Rect (read-only) Its rectangle in its own space (origin at the pivot)
---@field screenRect Engine.Rect (read-only) Its bounds on the screen in pixels, origin bottom-left: where simulated input should press to hit it
Engine.RectTransform = {}

---The package's built-in resources folder (Resources/), by path without extension
---@class Engine.Resources
Engine.Resources = {}

---The resource at path of the kind ("text", "sprite"..., any when left out), or nil
---@param path string
---@param kind? string
---@return Engine.AssetObject
function Engine.Resources.Load(path, kind) end

---Releases one loaded resource
---@param asset Engine.AssetObject
function Engine.Resources.Unload(asset) end

---Releases every loaded resource
function Engine.Resources.UnloadAll() end

---An object of the scene tree with its transform, components and children
---@class Engine.SceneObject : Engine.Object
---@field active boolean Its own active switch
---@field activeSelf boolean (read-only) Its own active switch, whatever its parents' are
---@field activeInHierarchy boolean (read-only) True when it and every parent are active
---@field layer integer The layer number cameras and ray casts filter by
---@field transform Engine.Transform (read-only) Its transform (a RectTransform for UI objects)
---@field parent Engine.SceneObject The parent object, nil for a root; setting it keeps the world place
---@field childCount integer (read-only) The number of children
---@field children Engine.SceneObject[] (read-only) A list of its live children, in order
---@field path string (read-only) Its "/" path from its root
---@overload fun(name: string): Engine.SceneObject
Engine.SceneObject = {}

---A new root object of the active scene
---@param name string
---@return Engine.SceneObject
function Engine.SceneObject.New(name) end

---Switches the object on or off
---@param active boolean
function Engine.SceneObject:SetActive(active) end

---Moves it under parent (nil: a root); keepWorld (true unless false) keeps its world place
---@param parent Engine.SceneObject
---@param keepWorld? boolean
function Engine.SceneObject:SetParent(parent, keepWorld) end

---The child at index, counting from 0; nil outside
---@param index integer
---@return Engine.SceneObject
function Engine.SceneObject:GetChild(index) end

---The descendant at a name or "a/b" path below it, or nil
---@param path string
---@return Engine.SceneObject
function Engine.SceneObject:Find(path) end

---Its first component of the kind (a class table or a type name; derived kinds count), or nil
---@param kind any
---@return Engine.Component
function Engine.SceneObject:GetComponent(kind) end

---Its components of the kind, or all of them without one
---@param kind any?
---@return Engine.Component[]
function Engine.SceneObject:GetComponents(kind) end

---Adds a new component of the kind and returns it
---@param kind any
---@return Engine.Component
function Engine.SceneObject:AddComponent(kind) end

---A new child object with that name
---@param name string
---@return Engine.SceneObject
function Engine.SceneObject:CreateChild(name) end

---The first active object of that name or "/" path in the loaded scenes, or nil
---@param path string
---@return Engine.SceneObject
function Engine.SceneObject.Find(path) end

---A copy of the object under parent (nil: a root of the active scene), named "<name>(Clone)"
---@param original Engine.SceneObject
---@param parent Engine.SceneObject
---@return Engine.SceneObject
function Engine.SceneObject.Instantiate(original, parent) end

---The screen's size and sleep time-out
---@class Engine.Screen
---@field width integer (read-only) Width in pixels
---@field height integer (read-only) Height in pixels
---@field sleepTimeout integer Seconds without input before the screen dims, or an Engine.SleepTimeout value
Engine.Screen = {}

---Pointer, key and text input queued by scripts, fed one step a frame like a window's events
---@class Engine.SimulatedInput
---@field pending integer (read-only) Steps still queued
Engine.SimulatedInput = {}

---Moves the pointer to the screen point
---@param x number
---@param y number
function Engine.SimulatedInput.Move(x, y) end

---Presses the pointer at the screen point
---@overload fun(x: number, y: number, button: string)
---@param x number
---@param y number
function Engine.SimulatedInput.Press(x, y) end

---Releases the pointer at the screen point
---@overload fun(x: number, y: number, button: string)
---@param x number
---@param y number
function Engine.SimulatedInput.Release(x, y) end

---Presses, then releases at the screen point
---@overload fun(x: number, y: number, button: string)
---@param x number
---@param y number
function Engine.SimulatedInput.Click(x, y) end

---Presses at (x1, y1), moves to (x2, y2) in moves steps (10 unless given), one a frame, and releases
---@overload fun(x1: number, y1: number, x2: number, y2: number, moves: integer)
---@param x1 number
---@param y1 number
---@param x2 number
---@param y2 number
function Engine.SimulatedInput.Drag(x1, y1, x2, y2) end

---Turns the wheel by dy (and sideways by dx)
---@overload fun(dy: number, dx: number)
---@param dy number
function Engine.SimulatedInput.Wheel(dy) end

---Presses the named key ("w", "left shift") and releases it on the next step
---@param name string
function Engine.SimulatedInput.Key(name) end

---Presses the named key
---@param name string
function Engine.SimulatedInput.KeyDown(name) end

---Releases the named key
---@param name string
function Engine.SimulatedInput.KeyUp(name) end

---Types the UTF-8 text into the focused input field
---@param text string
function Engine.SimulatedInput.Text(text) end

---Drops every queued step
function Engine.SimulatedInput.Clear() end

---Special values of Engine.Screen.sleepTimeout
---@class Engine.SleepTimeout
---@field NeverSleep number (read-only) -1 The screen never dims
---@field SystemSetting number (read-only) -2 The device's own setting decides
Engine.SleepTimeout = {}

---A rectangle of a texture, as images show it
---@class Engine.Sprite : Engine.AssetObject
---@field texture Engine.Texture (read-only) The texture it is cut from
---@field rect Engine.Rect (read-only) Its rectangle in the texture, in pixels
---@field pivot Engine.Vector2 (read-only) Its pivot as a share of the rectangle (0.5, 0.5: the centre)
Engine.Sprite = {}

---Small values kept between runs by key, in the writable data folder
---@class Engine.StoredSettings
Engine.StoredSettings = {}

---True when a value is stored under the key
---@param key string
---@return boolean
function Engine.StoredSettings.HasKey(key) end

---The integer stored under the key, or the default
---@param key string
---@param default? integer
---@return integer
function Engine.StoredSettings.GetInt(key, default) end

---The number stored under the key, or the default
---@param key string
---@param default? number
---@return number
function Engine.StoredSettings.GetFloat(key, default) end

---The text stored under the key, or the default
---@param key string
---@param default? string
---@return string
function Engine.StoredSettings.GetString(key, default) end

---Stores an integer under the key
---@param key string
---@param value integer
function Engine.StoredSettings.SetInt(key, value) end

---Stores a number under the key
---@param key string
---@param value number
function Engine.StoredSettings.SetFloat(key, value) end

---Stores a text under the key
---@param key string
---@param value string
function Engine.StoredSettings.SetString(key, value) end

---Removes the value stored under the key
---@param key string
function Engine.StoredSettings.DeleteKey(key) end

---Removes every stored value
function Engine.StoredSettings.DeleteAll() end

---A text or byte file of a bundle
---@class Engine.TextAsset : Engine.AssetObject
---@field text string (read-only) Its contents
Engine.TextAsset = {}

---An image
---@class Engine.Texture : Engine.AssetObject
---@field width integer (read-only) Width in pixels
---@field height integer (read-only) Height in pixels
Engine.Texture = {}

---The frame clock of the running game, in seconds
---@class Engine.Time
---@field deltaTime number (read-only) Scaled seconds of the current frame
---@field unscaledDeltaTime number (read-only) Seconds of the current frame, ignoring timeScale
---@field time number (read-only) Scaled seconds since the start
---@field unscaledTime number (read-only) Seconds since the start, ignoring timeScale
---@field realtimeSinceStartup number (read-only) Wall-clock seconds since the start
---@field fixedDeltaTime number (read-only) Seconds of one physics step (0.02)
---@field frameCount number (read-only) Frames run since the start
---@field timeScale number How fast scaled time runs: 1 normal, 0 paused
Engine.Time = {}

---Position, rotation and scale of a scene object, and its place in the tree
---@class Engine.Transform : Engine.Component
---@field localPosition Engine.Vector3 Position relative to the parent
---@field localRotation Engine.Quaternion Rotation relative to the parent
---@field localScale Engine.Vector3 Scale relative to the parent
---@field position Engine.Vector3 World position
---@field rotation Engine.Quaternion World rotation
---@field eulerAngles Engine.Vector3 World rotation as angles in degrees
---@field localEulerAngles Engine.Vector3 Rotation relative to the parent, in degrees
---@field lossyScale Engine.Vector3 (read-only) World scale (approximate under rotated parents)
---@field parent Engine.Transform The parent's transform, nil for a root; setting it keeps the world place
---@field childCount integer (read-only) The number of children
Engine.Transform = {}

---Moves it under parent (nil: a root); keepWorld (true unless false) keeps its world place
---@param parent Engine.Transform
---@param keepWorld? boolean
function Engine.Transform:SetParent(parent, keepWorld) end

---The child's transform at index, counting from 0; nil outside
---@param index integer
---@return Engine.Transform
function Engine.Transform:GetChild(index) end

---The descendant's transform at a name or "a/b" path, or nil
---@param path string
---@return Engine.Transform
function Engine.Transform:Find(path) end

---Adds the offset to its local position
---@param offset Engine.Vector3
function Engine.Transform:Translate(offset) end

---A local point in world space
---@param point Engine.Vector3
---@return Engine.Vector3
function Engine.Transform:TransformPoint(point) end

---A world point in local space
---@param point Engine.Vector3
---@return Engine.Vector3
function Engine.Transform:InverseTransformPoint(point) end

Engine.UI = {}
---A button
---@class Engine.UI.Button : Engine.UI.Selectable
Engine.UI.Button = {}

---Clicks it as the player would (its click listeners run)
function Engine.UI.Button:Click() end

---The root of a UI tree that draws; its sorting order places it among other canvases
---@class Engine.UI.Canvas : Engine.Behaviour
---@field sortingOrder integer Draw order among canvases: higher draws on top
---@field overrideSorting boolean Whether a nested canvas uses its own sorting order
Engine.UI.Canvas = {}

---Alpha and input switches for a whole UI subtree
---@class Engine.UI.CanvasGroup : Engine.Behaviour
---@field alpha number Opacity multiplied into every graphic below, from 0 to 1
---@field interactable boolean Whether the controls below accept input
---@field blocksRaycasts boolean Whether the graphics below catch pointer events
---@field ignoreParentGroups boolean Whether the groups above are ignored
Engine.UI.CanvasGroup = {}

---A drop-down list of text options
---@class Engine.UI.Dropdown : Engine.UI.Selectable
---@field value integer The chosen option's index from 0; setting it notifies the listeners
---@field options string[] (read-only) The options' texts
---@field captionText Engine.UI.Text The text element that shows the chosen option
Engine.UI.Dropdown = {}

---Chooses the option without notifying the listeners
---@param value integer
function Engine.UI.Dropdown:SetValueWithoutNotify(value) end

---Appends options with these texts
---@param texts string[]
function Engine.UI.Dropdown:AddOptions(texts) end

---Removes every option
function Engine.UI.Dropdown:ClearOptions() end

---Shows the chosen option's text in the caption
function Engine.UI.Dropdown:RefreshShownValue() end

---A UI element that draws: its colour and whether it catches pointer events
---@class Engine.UI.Graphic : Engine.Behaviour
---@field color Engine.Color The tint it draws with
---@field raycastTarget boolean Whether it catches pointer events
---@field rectTransform Engine.RectTransform (read-only) Its rectangle
Engine.UI.Graphic = {}

---A UI image showing a sprite, optionally filled
---@class Engine.UI.Image : Engine.UI.Graphic
---@field sprite Engine.Sprite The sprite shown
---@field fillAmount number How much of a filled image shows, from 0 to 1
---@field fillClockwise boolean Whether a radial fill runs clockwise
---@field preserveAspect boolean Whether the sprite keeps its proportions inside the rectangle
Engine.UI.Image = {}

---Sizes the rectangle to the sprite's pixel size
function Engine.UI.Image:SetNativeSize() end

---A one-line text input
---@class Engine.UI.InputField : Engine.UI.Selectable
---@field text string The text typed; setting it notifies the change listeners
---@field characterLimit integer The most characters it takes; 0 for no limit
---@field readOnly boolean Whether typing is refused
---@field textComponent Engine.UI.Text The text element that shows the text
---@field isFocused boolean (read-only) Whether it has the keyboard focus
---@field caretPosition integer The caret's place, in characters
Engine.UI.InputField = {}

---Sets the text without notifying the listeners
---@param text string
function Engine.UI.InputField:SetTextWithoutNotify(text) end

---Gives it the keyboard focus
function Engine.UI.InputField:ActivateInputField() end

---Takes the keyboard focus away
function Engine.UI.InputField:DeactivateInputField() end

---Types the text as the player would (each character through the validation listeners)
---@param text string
function Engine.UI.InputField:Type(text) end

---Deletes the character before the caret
function Engine.UI.InputField:Backspace() end

---Ends editing as the player would (the end-edit listeners run)
function Engine.UI.InputField:EndEdit() end

---A UI image showing a whole texture (a render texture too)
---@class Engine.UI.RawImage : Engine.UI.Graphic
---@field texture Engine.Texture The texture shown
---@field uvRect Engine.Rect The part of the texture shown, in 0..1 texture coordinates
Engine.UI.RawImage = {}

---Sizes the rectangle to the texture's pixel size
function Engine.UI.RawImage:SetNativeSize() end

---A scroll view: content moved by drags and the wheel inside a viewport
---@class Engine.UI.ScrollRect : Engine.Behaviour
---@field content Engine.RectTransform The rectangle that scrolls
---@field viewport Engine.RectTransform The rectangle the content shows through
---@field horizontal boolean Whether it scrolls sideways
---@field vertical boolean Whether it scrolls up and down
---@field normalizedPosition Engine.Vector2 The scroll position as shares of the scrollable range, from 0 to 1
---@field horizontalNormalizedPosition number The sideways position, from 0 (left) to 1 (right)
---@field verticalNormalizedPosition number The vertical position, from 0 (bottom) to 1 (top)
---@field inertia boolean Whether the content goes on moving after a drag
---@field elasticity number Seconds an elastic view takes to spring back past an edge
---@field decelerationRate number How much of its speed the moving content keeps per second
---@field scrollSensitivity number How far one wheel step scrolls
---@field velocity Engine.Vector2 The content's speed in pixels per second
Engine.UI.ScrollRect = {}

---Stops the content's movement
function Engine.UI.ScrollRect:StopMovement() end

---The base of UI controls: whether they take input, and the graphic they tint
---@class Engine.UI.Selectable : Engine.Behaviour
---@field interactable boolean Whether it takes input
---@field targetGraphic Engine.UI.Graphic The graphic tinted by its state
Engine.UI.Selectable = {}

---True when it and its canvas groups take input
---@return boolean
function Engine.UI.Selectable:IsInteractable() end

---A slider between a minimum and a maximum
---@class Engine.UI.Slider : Engine.UI.Selectable
---@field minValue number The lowest value
---@field maxValue number The highest value
---@field wholeNumbers boolean Whether values are rounded to whole numbers
---@field value number The value; setting it notifies the listeners
---@field normalizedValue number The value as a share of the range, from 0 to 1
Engine.UI.Slider = {}

---Sets the value without notifying the listeners
---@param value number
function Engine.UI.Slider:SetValueWithoutNotify(value) end

---A UI text
---@class Engine.UI.Text : Engine.UI.Graphic
---@field text string The text shown
---@field fontSize integer The size in points
---@field richText boolean Whether colour, size and bold tags are read
---@field lineSpacing number Line height as a multiple of the font's
---@field resizeTextForBestFit boolean Whether the size shrinks or grows within min..max so the whole text fits its rectangle
---@field resizeTextMinSize integer The smallest size best fit may choose
---@field resizeTextMaxSize integer The largest size best fit may choose
Engine.UI.Text = {}

---An on/off switch, optionally one of a group
---@class Engine.UI.Toggle : Engine.UI.Selectable
---@field isOn boolean Whether it is on; setting it notifies its listeners
---@field group Engine.UI.ToggleGroup The toggle group it belongs to, or nil
Engine.UI.Toggle = {}

---Sets isOn without notifying the listeners
---@param value boolean
function Engine.UI.Toggle:SetIsOnWithoutNotify(value) end

---Keeps at most one of its toggles on
---@class Engine.UI.ToggleGroup : Engine.Behaviour
---@field allowSwitchOff boolean Whether all its toggles may be off
Engine.UI.ToggleGroup = {}

---True when one of its toggles is on
---@return boolean
function Engine.UI.ToggleGroup:AnyTogglesOn() end

---Its toggles that are on
---@return Engine.UI.Toggle[]
function Engine.UI.ToggleGroup:ActiveToggles() end

---Switches every toggle off, notifying their listeners
function Engine.UI.ToggleGroup:SetAllTogglesOff() end

---A 2D vector {x, y}: Engine.Vector2(x, y)
---@class Engine.Vector2
---@field x number default 0
---@field y number default 0
---@overload fun(x?: number, y?: number): Engine.Vector2
Engine.Vector2 = {}

---A 3D vector {x, y, z}: Engine.Vector3(x, y, z)
---@class Engine.Vector3
---@field x number default 0
---@field y number default 0
---@field z number default 0
---@overload fun(x?: number, y?: number, z?: number): Engine.Vector3
Engine.Vector3 = {}

---An HTTP request made by a script: build it, Send it, then read its response
---@class Engine.WebRequest : Engine.AsyncOperation
---@field url string (read-only) The requested URL
---@field method string (read-only) GET, POST or PUT
---@field responseCode number (read-only) The HTTP status, 0 before a response
---@field text string (read-only) The response body
---@field error string (read-only) Empty on success; else the transport failure or the HTTP status of 400 and up
---@field isNetworkError boolean (read-only) True when the transfer itself failed
---@field isHttpError boolean (read-only) True for an HTTP status of 400 and up
---@field downloadProgress number (read-only) Received share of the body, from 0 to 1
---@field responseHeaders table<string, string> (read-only) Response headers by lower-case name
Engine.WebRequest = {}

---A GET request of the URL (not sent yet)
---@param url string
---@return Engine.WebRequest
function Engine.WebRequest.Get(url) end

---A POST request with the body and its content type (not sent yet)
---@param url string
---@param body string
---@param contentType? string
---@return Engine.WebRequest
function Engine.WebRequest.Post(url, body, contentType) end

---A PUT request with the body (not sent yet)
---@param url string
---@param body string
---@return Engine.WebRequest
function Engine.WebRequest.Put(url, body) end

---Percent-encodes text for URLs and form bodies
---@param text string
---@return string
function Engine.WebRequest.Escape(text) end

---Sets a request header (before Send)
---@param name string
---@param value string
function Engine.WebRequest:SetHeader(name, value) end

---Seconds for the whole request; 0 waits without limit
---@param seconds number
function Engine.WebRequest:SetTimeout(seconds) end

---Starts the transfer; isDone turns true when it ends
function Engine.WebRequest:Send() end

---Stops the transfer; the request ends with the error "aborted"
function Engine.WebRequest:Dispose() end

---File and folder operations; a file-system failure raises an error naming the path and the reason
---@class FileUtil
---@overload fun(): FileUtil
FileUtil = {}

---An instance (its functions are all static)
---@return FileUtil
function FileUtil.New() end

---Creates or replaces the file with the bytes
---@param mFilePath string
---@param mBytes string
function FileUtil.CreateFile(mFilePath, mBytes) end

---True when the folder exists
---@param mFolderPath string
---@return boolean
function FileUtil.CheckFolder(mFolderPath) end

---ClearFiles, then deletes the folder; onDelete() runs once per deleted file
---@param mFolderPath string
---@param mDeleteCallback function
function FileUtil.ClearFolder(mFolderPath, mDeleteCallback) end

---Deletes every file below the folder, keeping the folders; onDelete() runs once per file
---@param mFolderPath string
---@param mDeleteCallback function
function FileUtil.ClearFiles(mFolderPath, mDeleteCallback) end

---Gives every file below the folder matching the pattern the new last extension
---@param mTargetFolderPath string
---@param mPattern string
---@param mSuffix string
function FileUtil.ChangeFileSuffixByFolder(mTargetFolderPath, mPattern, mSuffix) end

---Creates every missing folder along the path
---@param mFolderPath string
function FileUtil.CheckAndCreateFolder(mFolderPath) end

---True (logged) when another holder keeps the file locked
---@param mFilePath string
---@return boolean
function FileUtil.CheckFileInUse(mFilePath) end

---The whole file as text (a byte-order mark selects UTF-16)
---@param mFilePath string
---@return string
function FileUtil.GetFileText(mFilePath) end

---Creates the folders, then replaces the file with the text in the encoding (TextEncoding.Default unless given)
---@param mFilePath string
---@param mContent string
---@param mEncode? any
function FileUtil.SaveString(mFilePath, mContent, mEncode) end

---The file's text read in the encoding; "" for a missing file
---@param mFilePath string
---@param mEncode? any
---@return string
function FileUtil.LoadString(mFilePath, mEncode) end

---Copies the file, replacing the target
---@param mSourceFilePath string
---@param mTargetFilePath string
function FileUtil.CopyFile(mSourceFilePath, mTargetFilePath) end

---Copies the folder recursively, skipping the names of mExceptFiles at the top; failures are logged
---@param mSourceFolderPath string
---@param mTargetFolderPath string
---@param mExceptFiles? string[]
function FileUtil.CopyFolder(mSourceFolderPath, mTargetFolderPath, mExceptFiles) end

---Names of the files directly in the folder matching the pattern, or nil when none
---@param mFolderPath string
---@param mPattern string
---@return string[]?
function FileUtil.GetFileNamesWithSuffix(mFolderPath, mPattern) end

---Names of the files in the folder and below matching the pattern, or nil when none
---@param mFolderPath string
---@param mPattern string
---@return string[]?
function FileUtil.GetAllFileNamesWithSuffix(mFolderPath, mPattern) end

---Full paths of the files directly in the folder matching the pattern, or nil when none
---@param mFolderPath string
---@param mPattern string
---@return string[]?
function FileUtil.GetFilesWithSuffix(mFolderPath, mPattern) end

---Full paths of the files in the folder and below matching the pattern, or nil when none
---@param mFolderPath string
---@param mPattern string
---@return string[]?
function FileUtil.GetAllFilesWithSuffix(mFolderPath, mPattern) end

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

---Components authored in UI templates and scenes
M_Component = {}

---Calls scripts back when a clip of the animator on the same object reaches a time or its end
---@class M_Component.AnimatorEvent : Engine.Behaviour
---@field evtList string[] The event keys registered so far, in order
M_Component.AnimatorEvent = {}

---Calls fn() when the clip reaches mTime seconds (-1: its end); returns the event key, "" when the clip is unknown
---@param mAnimName string
---@param mTime number
---@param mFuncHandler function
---@return string
function M_Component.AnimatorEvent:AddEventListener(mAnimName, mTime, mFuncHandler) end

---Calls fn() when the clip reaches its end; returns the event key
---@param mAnimName string
---@param mFuncHandler function
---@return string
function M_Component.AnimatorEvent:AddAnimationCompleteEventListener(mAnimName, mFuncHandler) end

---Removes the event of the key
---@param mEventKey string
function M_Component.AnimatorEvent:RemoveEventListener(mEventKey) end

---Removes every event of the clip
---@param mAnimName string
function M_Component.AnimatorEvent:ClearEventListener(mAnimName) end

---How a SortRepeatItemList lines its items up
---@enum M_Component.FillDirection
M_Component.FillDirection = {
    ---In rows of fixedCount, growing downwards
    Vertical = 0,
    ---In columns of fixedCount, growing sideways
    Horizontal = 1,
}

---The corner a SortRepeatItemList fills from
---@enum M_Component.FillPoint
M_Component.FillPoint = {
    ---From the top left
    TopLeft = 0,
    ---From the top right
    TopRight = 1,
    ---From the bottom left
    BottomLeft = 2,
    ---From the bottom right
    BottomRight = 3,
}

---Walks a character round a loop of way points with the navigation agent on its object
---@class M_Component.NpcNavigation : Engine.Behaviour
---@field passingPoints Engine.Transform[] The way points, visited in order and then from the first again (the list itself)
---@field delayTime integer[] Seconds to wait on arrival, by the index of the next point
---@field _nav Engine.NavMeshAgent (read-only) The agent it walks with
---@field _targetPos Engine.Vector3 (read-only) The point it heads to
---@field _passingPointIdx integer (read-only) The index of the point it heads to
---@field _isLock boolean (read-only) True while it waits at a point
M_Component.NpcNavigation = {}

---Resizes delayTime to the number of way points (new entries 0)
function M_Component.NpcNavigation:RefreshPassingList() end

---Clones one template item (childNode) under a container (parentNode) once per datum, reusing hidden clones
---@class M_Component.RepeatItemList : Engine.Behaviour
---@field parentNode Engine.SceneObject The container the clones go under
---@field childNode Engine.SceneObject The template item that is cloned
M_Component.RepeatItemList = {}

---Prepares the list; call it first
function M_Component.RepeatItemList:DoInit() end

---Destroys the container with every clone
function M_Component.RepeatItemList:DoDestroy() end

---Shows data 0 to mCount - 1, filling each item through the update handler
---@param mCount integer
function M_Component.RepeatItemList:SetNodeItemCount(mCount) end

---Appends an item for the data index (from 0); returns the node id used
---@param mDataIdx integer
---@return integer
function M_Component.RepeatItemList:AddNodeItem2Last(mDataIdx) end

---Removes the item of the node id: destroyed with mDelete, else kept for reuse
---@param mNodeIdx integer
---@param mDelete boolean
function M_Component.RepeatItemList:RemoveNodeItemByNodeIdx(mNodeIdx, mDelete) end

---Removes every item: destroyed with mDelete, else kept for reuse
---@param mDelete boolean
function M_Component.RepeatItemList:ClearNodeItem(mDelete) end

---The clone of the node id, or nil
---@param mNodeIdx integer
---@return Engine.SceneObject
function M_Component.RepeatItemList:GetNodeObj(mNodeIdx) end

---fn(nodeId, dataIndex) fills a clone (data index from 1); nil keeps the current one
---@param mLuaFunc function
function M_Component.RepeatItemList:SetUpdateItemDataHandler(mLuaFunc) end

---A repeat item list laid out as a grid that, inside a scroll view, keeps only the visible clones alive
---@class M_Component.SortRepeatItemList : M_Component.RepeatItemList
---@field fillPoint integer The corner filling starts from (M_Component.FillPoint)
---@field fillDirection integer Rows (Vertical) or columns (Horizontal) (M_Component.FillDirection)
---@field fixedCount integer Items per row or column
---@field itemSpaceX number Gap between items sideways
---@field itemSpaceY number Gap between items up and down
---@field slidable boolean Whether only the visible window of clones is kept (inside the scroll view)
---@field scrollRect Engine.UI.ScrollRect The scroll view it lives in
---@field viewport Engine.RectTransform The scroll view's viewport
M_Component.SortRepeatItemList = {}

---Prepares the grid; call it first
function M_Component.SortRepeatItemList:DoInit() end

---Sets the number of items; mToTop (false unless given) scrolls back to the first
---@param mCount integer
---@param mToTop? boolean
function M_Component.SortRepeatItemList:SetNodeItemCount(mCount, mToTop) end

---Appends an item for the data index (from 0); returns the node id used
---@param mDataIdx integer
---@return integer
function M_Component.SortRepeatItemList:AddNodeItem2Last(mDataIdx) end

---The opening, closing and in-window animations of a UI window, authored as records on its root
---@class M_Component.TweenTool : Engine.Behaviour
---@field isRewind boolean When set, the completion function is not called
M_Component.TweenTool = {}

---Plays the window's opening animation, then calls the function
---@param mCompleteFunc function
---@param mAutoKill boolean
function M_Component.TweenTool:PlayOpenWindowAnim(mCompleteFunc, mAutoKill) end

---Plays the window's closing animation, then calls the function
---@param mCompleteFunc function
---@param mAutoKill boolean
function M_Component.TweenTool:PlayCloseWindowAnim(mCompleteFunc, mAutoKill) end

---Plays the in-window animation mAnimID, then calls the function
---@param mAnimID integer
---@param mCompleteFunc function
---@param mAutoKill boolean
function M_Component.TweenTool:PlayControllWindowAnim(mAnimID, mCompleteFunc, mAutoKill) end

---The named UI objects of a UI template, set on its top object when authored
---@class M_Component.UIElements : Engine.Behaviour
---@field elements Engine.SceneObject[] The list itself, counted from 1; false marks an empty entry
M_Component.UIElements = {}

---The first entry named exactly so, or nil
---@param mObjName string
---@return Engine.SceneObject
function M_Component.UIElements:GetUIGameObject(mObjName) end

---Empties every entry; mLen > 0 makes the list mLen empty entries
---@param mLen? integer
function M_Component.UIElements:ClearElements(mLen) end

---Puts the object at index mIdx, counted from 0 (an index outside the list is an error)
---@param mIdx integer
---@param mObj Engine.SceneObject
function M_Component.UIElements:SetElement(mIdx, mObj) end

---The framework's core classes and the managers' bases
M_Core = {}

---The base of the framework's managers, each a component on its own object under the manager root
---@class M_Core.BaseManager : Engine.Behaviour
M_Core.BaseManager = {}

---Runs the manager's init hook
function M_Core.BaseManager:DoInit() end

---Runs the manager's remove hook
function M_Core.BaseManager:DoRemove() end

---Bytes of a packet, written and read in order at one position; little-endian, 64-bit integers as decimal text
---@class M_Core.ByteBuffer
---@overload fun(): M_Core.ByteBuffer
---@overload fun(bytes: string): M_Core.ByteBuffer
M_Core.ByteBuffer = {}

---An empty buffer that grows as it is written
---@overload fun(bytes: string): M_Core.ByteBuffer
---@return M_Core.ByteBuffer
function M_Core.ByteBuffer.New() end

---Releases the buffer; any later use is an error
function M_Core.ByteBuffer:Close() end

---Appends one byte (0 to 255)
---@param v integer
function M_Core.ByteBuffer:WriteByte(v) end

---Appends a 32-bit integer
---@param v integer
function M_Core.ByteBuffer:WriteInt(v) end

---Appends a 16-bit integer
---@param v integer
function M_Core.ByteBuffer:WriteShort(v) end

---Appends a 64-bit integer given as decimal text
---@param v string
function M_Core.ByteBuffer:WriteLong(v) end

---Appends a 32-bit float
---@param v number
function M_Core.ByteBuffer:WriteFloat(v) end

---Appends a 64-bit float
---@param v number
function M_Core.ByteBuffer:WriteDouble(v) end

---Appends the text's UTF-8 bytes (no length)
---@param v string
function M_Core.ByteBuffer:WriteString(v) end

---Appends the bytes (no length)
---@param buf string
function M_Core.ByteBuffer:WriteByteArray(buf) end

---The next byte, or -1 at the end
---@return integer
function M_Core.ByteBuffer:ReadByte() end

---The next 32-bit integer (missing bytes read as zero)
---@return integer
function M_Core.ByteBuffer:ReadInt() end

---The next 16-bit integer
---@return integer
function M_Core.ByteBuffer:ReadShort() end

---The next 64-bit integer as decimal text
---@return string
function M_Core.ByteBuffer:ReadLong() end

---The next 32-bit float
---@return number
function M_Core.ByteBuffer:ReadFloat() end

---The next 64-bit float
---@return number
function M_Core.ByteBuffer:ReadDouble() end

---The next len bytes as text
---@param len integer
---@return string
function M_Core.ByteBuffer:ReadString(len) end

---The next len bytes
---@param len integer
---@return string
function M_Core.ByteBuffer:ReadByteArray(len) end

---The whole content, whatever the position
---@return string
function M_Core.ByteBuffer:ToBytes() end

---len bytes from start bytes past the position; the position moves past them
---@param start integer
---@param len integer
---@return string
function M_Core.ByteBuffer:GetBytes(start, len) end

---Writes the len bytes of buf from index start
---@param buf string
---@param start integer
---@param len integer
function M_Core.ByteBuffer:SetBytes(buf, start, len) end

---True when the position is at the end
---@return boolean
function M_Core.ByteBuffer:IsEnd() end

---The four primitive operations on one emitter; a missing emitter or clip makes each do nothing
---@class M_Core.CoreAudioMgr : M_Core.BaseManager
M_Core.CoreAudioMgr = {}

---Sets the volume (unless -1 or left out), sets the clip and plays it from its start
---@overload fun(self: M_Core.CoreAudioMgr, mSource: Engine.AudioSource, mClip: Engine.AudioClip, mVolume: number)
---@param mSource Engine.AudioSource
---@param mClip Engine.AudioClip
function M_Core.CoreAudioMgr:Play(mSource, mClip) end

---Plays the clip once at a world point on a temporary emitter
---@param mClip Engine.AudioClip
---@param mPos Engine.Vector3
function M_Core.CoreAudioMgr:Play3DVoice(mClip, mPos) end

---Stops the emitter and clears its clip
---@param mSource Engine.AudioSource
function M_Core.CoreAudioMgr:Stop(mSource) end

---Sets the emitter's volume
---@param mSource Engine.AudioSource
---@param mVolume number
function M_Core.CoreAudioMgr:SetVolume(mSource, mVolume) end

---The five stacked UI layers under the UI root (reached through CS2Lua.GetLayerManager())
---@class M_Core.CoreLayerMgr : M_Core.BaseManager
---@field uiRoot Engine.SceneObject The object the layers are made under
M_Core.CoreLayerMgr = {}

---Makes layer mLayerId on top, named mLayerName or "layer_{id}"; an existing id changes nothing
---@param mLayerId integer
---@param mLayerName? string
function M_Core.CoreLayerMgr:PushLayer(mLayerId, mLayerName) end

---The layer's object, or uiRoot when there is none
---@param mLayerId integer
---@return Engine.SceneObject
function M_Core.CoreLayerMgr:GetLayer(mLayerId) end

---The last layer pushed, or uiRoot
---@return Engine.SceneObject
function M_Core.CoreLayerMgr:GetTopLayer() end

---The first layer pushed, or uiRoot
---@return Engine.SceneObject
function M_Core.CoreLayerMgr:GetBottomLayer() end

---True when the layer exists
---@param mLayerId integer
---@return boolean
function M_Core.CoreLayerMgr:HasLayer(mLayerId) end

---Scene objects found by name (cached) and created at the root of the current scene
---@class M_Core.CoreSceneMgr : M_Core.BaseManager
M_Core.CoreSceneMgr = {}

---The active object of that name or "/" path in the loaded scenes, or nil
---@param mObjName string
---@return Engine.SceneObject
function M_Core.CoreSceneMgr:FindGameObject(mObjName) end

---The first object of exactly that name, active or not, or nil
---@param mObjName string
---@return Engine.SceneObject
function M_Core.CoreSceneMgr:FindGameObjectWithUnactive(mObjName) end

---A new empty object at the root of the current scene
---@param mObjName string
---@return Engine.SceneObject
function M_Core.CoreSceneMgr:CreateGameObject(mObjName) end

---Owns the socket client of the game server connection: connect, disconnect, send
---@class M_Core.CoreSocketMgr : M_Core.BaseManager
M_Core.CoreSocketMgr = {}

---Connects to the game server; events arrive as the OnSocket... globals
---@param mHost string
---@param mPort integer
function M_Core.CoreSocketMgr:SendConnect(mHost, mPort) end

---Closes the connection (OnSocketDisconnected follows)
function M_Core.CoreSocketMgr:SendDisconnect() end

---Sends a packet, length-framed and scrambled with the connection's seed
---@param mBytes string
function M_Core.CoreSocketMgr:SendMessage(mBytes) end

---Sends the bytes as they are (no frame, no scrambling) while connected
---@param mBytes string
function M_Core.CoreSocketMgr:SendBytes(mBytes) end

---HTTP requests, one at a time: fn(success, response) once; success is status 200 without an error
---@class M_Core.CoreWebMgr : M_Core.BaseManager
---@field isStart boolean True from the send until the result is decided
---@field timeOut number Seconds a request sent from now on may take (40; 0 waits without limit)
M_Core.CoreWebMgr = {}

---GET, the response in memory; ignored with an empty URL or while a request is in flight
---@param mUrl string
---@param mCbFunc function
function M_Core.CoreWebMgr:SendWebGet(mUrl, mCbFunc) end

---GET decoded as an image (response.texture)
---@param mUrl string
---@param mCbFunc function
function M_Core.CoreWebMgr:SendWebGetTexture(mUrl, mCbFunc) end

---GET decoded as a clip of the Engine.AudioType (response.audioClip)
---@param mUrl string
---@param mAudioType integer
---@param mCbFunc function
function M_Core.CoreWebMgr:SendWebGetAudioClip(mUrl, mAudioType, mCbFunc) end

---GET opened as an asset bundle (response.assetBundle)
---@param mUrl string
---@param mCbFunc function
function M_Core.CoreWebMgr:SendWebGetAssetBundle(mUrl, mCbFunc) end

---POST of the text's bytes as application/json;charset=utf-8
---@overload fun(self: M_Core.CoreWebMgr, mUrl: string, mDic: table<string, string>, mCbFunc: function)
---@param mUrl string
---@param mPostData string
---@param mCbFunc function
function M_Core.CoreWebMgr:SendWebPost(mUrl, mPostData, mCbFunc) end

---PUT of the bytes, no header set
---@param mUrl string
---@param mBytes string
---@param mCbFunc function
function M_Core.CoreWebMgr:SendWebPut(mUrl, mBytes, mCbFunc) end

---0..1 while a request is in flight, 0 otherwise
---@return number
function M_Core.CoreWebMgr:GetDownloadProgress() end

---The touch event kinds LuaEventHandler.AddGameObjectListener binds
---@enum M_Core.UITouchEventType
M_Core.UITouchEventType = {
    ---The pointer entered the object
    ON_POINTER_ENTER = 0,
    ---The pointer left the object
    ON_POINTER_EXIT = 1,
    ---A press on the object
    ON_POINTER_DOWN = 2,
    ---The press was released
    ON_POINTER_UP = 3,
    ---A press and release on the object
    ON_POINTER_CLICK = 4,
    ---Not relayed
    ON_POINTER_DOUBLE_CLICK = 5,
    ---A drag started on the object
    ON_BEGIN_DRAG = 6,
    ---The pointer moved while dragging
    ON_DRAG = 7,
    ---The drag ended
    ON_END_DRAG = 8,
    ---The wheel turned over the object
    ON_SCROLL = 9,
    ---Every frame while the object is selected
    ON_UPDATE_SELECTED = 10,
    ---The object lost the selection
    ON_DESELECT = 11,
    ---A move key while selected
    ON_MOVE = 12,
    ---The submit key while selected
    ON_SUBMIT = 13,
    ---The cancel key while selected
    ON_CANCEL = 14,
    ---Not relayed
    ON_END_EDIT = 15,
    ---Not relayed
    ON_VALUE_CHANGE = 16,
    ---Not relayed
    DEFAULT = 17,
}

---The older loading scheme: counted loaders and ResourceManager
M_Delete = {}

---A loader shared by URL and counted by reference (base of the loaders)
---@class M_Delete.AbstractResLoader
---@field GcIntervalTime number (read-only) Seconds between collections: 1 in the editor, else 5 in debug mode and 10 otherwise
---@field url string (read-only) The URL it loads, its key in the pool
---@field refCount integer (read-only) Its users
---@field isCompleted boolean (read-only) True once the load has finished
---@field isError boolean (read-only) True when it finished without a usable result
---@field isSuccess boolean (read-only) True with a result while in use
---@field isReadyDisposed boolean (read-only) True while released and waiting for the collection
---@field progress number (read-only) 0..1
---@field result Engine.Object (read-only) The loaded object, or nil
---@field finishUsedTime number (read-only) Seconds the load took; -1 before the end
M_Delete.AbstractResLoader = {}

---Disposes every released loader
function M_Delete.AbstractResLoader.DoGarbageCollect() end

---DoGarbageCollect, at most once per GcIntervalTime seconds of game time
function M_Delete.AbstractResLoader.CheckGcCollect() end

---fn(isOk, result) at the finish, at once when it has finished
---@param callback function
function M_Delete.AbstractResLoader:AddCallback(callback) end

---One user less; with gcNow a collection runs at once
---@param gcNow? boolean
function M_Delete.AbstractResLoader:Release(gcNow) end

---Disposes it now whatever its count (warned unless the count is 1)
function M_Delete.AbstractResLoader:ForceDispose() end

---The counted loader of one bundle file by path or URL
---@class M_Delete.AssetBundleLoader : M_Delete.AbstractResLoader
---@field bundle Engine.AssetBundle (read-only) The opened Engine.AssetBundle, or nil
M_Delete.AssetBundleLoader = {}

---The URL's shared loader (made on first use) with one more user; fn(ok, bundle) at its finish; forceCreateNew makes one outside the pool
---@param url string
---@param callback? function
---@param forceCreateNew? boolean
---@return M_Delete.AssetBundleLoader
function M_Delete.AssetBundleLoader.AutoNew(url, callback, forceCreateNew) end

---Pooled bundle loaders
---@return number
function M_Delete.AssetBundleLoader.GetCount() end

---Users of the URL's loader; 0 without one
---@param url string
---@return integer
function M_Delete.AssetBundleLoader.GetRefCount(url) end

---Bundles of the data folder over the engine's bundle manifest, dependencies first
---@class M_Delete.ResourceManager : M_Core.BaseManager
M_Delete.ResourceManager = {}

---Reads the manifest bundle when the data folder has one
function M_Delete.ResourceManager:Initialize() end

---Variant names, most preferred first
---@param variants string[]
function M_Delete.ResourceManager:SetVariants(variants) end

---The bundle "<name>.u3d", read after its dependencies; nil when it can't be read
---@param abname string
---@return Engine.AssetBundle
function M_Delete.ResourceManager:LoadAssetBundle(abname) end

---The object of that name in the bundle, or nil
---@param abname string
---@param assetname string
---@return Engine.AssetObject
function M_Delete.ResourceManager:LoadAsset(abname, assetname) end

---fn(templates) with the templates of the names that exist, in order
---@param abName string
---@param assetNames string[]
---@param func function
function M_Delete.ResourceManager:LoadPrefab(abName, assetNames, func) end

---The application's managers and script helpers
M_Logic = {}

---Music and sound emitters by style and key, as the settings' audio list names them (in _G.audioMgr, from CS2Lua.GetAudioManager())
---@class M_Logic.AudioMgr : M_Core.CoreAudioMgr
M_Logic.AudioMgr = {}

---Plays a clip, or an asset path loaded from its bundle, on the free music emitter (volume unless left out)
---@overload fun(self: M_Logic.AudioMgr, mClip: Engine.AudioClip, mVolume: number)
---@overload fun(self: M_Logic.AudioMgr, mPath: string)
---@overload fun(self: M_Logic.AudioMgr, mPath: string, mVolume: number)
---@param mClip Engine.AudioClip
function M_Logic.AudioMgr:PlayMusic(mClip) end

---Plays a clip, or an asset path (cached), on the free sound emitter (volume unless left out)
---@overload fun(self: M_Logic.AudioMgr, mClip: Engine.AudioClip, mVolume: number)
---@overload fun(self: M_Logic.AudioMgr, mPath: string)
---@overload fun(self: M_Logic.AudioMgr, mPath: string, mVolume: number)
---@param mClip Engine.AudioClip
function M_Logic.AudioMgr:PlaySound(mClip) end

---Plays a clip or an asset path on the emitter registered under the key (nothing when there is none)
---@overload fun(self: M_Logic.AudioMgr, mAudioKey: string, mClip: Engine.AudioClip, mVolume: number)
---@overload fun(self: M_Logic.AudioMgr, mAudioKey: string, mPath: string)
---@overload fun(self: M_Logic.AudioMgr, mAudioKey: string, mPath: string, mVolume: number)
---@param mAudioKey string
---@param mClip Engine.AudioClip
function M_Logic.AudioMgr:PlayByAudioKey(mAudioKey, mClip) end

---Sets the volume of the emitter under the key
---@param mAudioKey string
---@param mVolume number
function M_Logic.AudioMgr:SetVolumeByAudioKey(mAudioKey, mVolume) end

---Sets the volume of every emitter of the style (1 music, 2 sound)
---@param mAudioStyle integer
---@param mVolume number
function M_Logic.AudioMgr:SetVolumeByAudioStyle(mAudioStyle, mVolume) end

---Sets the volume of every music emitter
---@param mVolume number
function M_Logic.AudioMgr:SetMusicVolume(mVolume) end

---Sets the volume of every sound emitter
---@param mVolume number
function M_Logic.AudioMgr:SetSoundVolume(mVolume) end

---Stops the emitter under the key
---@param mAudioKey string
function M_Logic.AudioMgr:StopByAudioKey(mAudioKey) end

---Stops every emitter of the style
---@param mAudioStyle integer
function M_Logic.AudioMgr:StopByAudioStyle(mAudioStyle) end

---Stops every music emitter
function M_Logic.AudioMgr:StopMusic() end

---Stops every sound emitter
function M_Logic.AudioMgr:StopSound() end

---A new emitter on a child object "<Style>_<mKey>", registered under no key; nil for style 0
---@param mAudioStyle integer
---@param mKey string
---@return Engine.AudioSource
function M_Logic.AudioMgr:CreateAudioSource(mAudioStyle, mKey) end

---The emitter registered under the key, or nil
---@param mAudioKey string
---@return Engine.AudioSource
function M_Logic.AudioMgr:GetAudioSource(mAudioKey) end

---The first idle emitter of the style, else the last one (which a new clip interrupts)
---@param mAudioStyle integer
---@return Engine.AudioSource
function M_Logic.AudioMgr:GetFreeAudioSourceByAudioStyle(mAudioStyle) end

---The managers scripts reach directly
---@class M_Logic.CS2Lua
---@overload fun(): M_Logic.CS2Lua
M_Logic.CS2Lua = {}

---An instance (its functions are all static)
---@return M_Logic.CS2Lua
function M_Logic.CS2Lua.New() end

---The socket manager (M_Logic.SocketMgr)
---@return M_Core.BaseManager
function M_Logic.CS2Lua.GetNetManager() end

---The UI layer manager (M_Logic.LayerMgr)
---@return M_Logic.LayerMgr
function M_Logic.CS2Lua.GetLayerManager() end

---The audio manager (M_Logic.AudioMgr)
---@return M_Logic.AudioMgr
function M_Logic.CS2Lua.GetAudioManager() end

---The scene manager (M_Logic.SceneMgr)
---@return M_Logic.SceneMgr
function M_Logic.CS2Lua.GetSceneManager() end

---The web request manager (M_Logic.WebMgr)
---@return M_Logic.WebMgr
function M_Logic.CS2Lua.GetWebManager() end

---The game manager with the file-list update (M_Logic.GameMgr)
---@return M_Logic.GameMgr
function M_Logic.CS2Lua.GetGameManager() end

---A fish of the fishing scene that wanders inside its area and reacts to bait and hook
---@class M_Logic.FishAICom : Engine.Behaviour
---@field fishImg Engine.Texture[] Pictures offered to scripts (not read by the fish)
---@field swimArea M_Logic.SwimLimitArea Where the fish may be (assigning copies the record; nil is refused)
---@field limitFish M_Logic.FishAILimit Its random ranges (assigning copies the record)
---@field curFish M_Logic.FishAIInfo Its current values (shared with the fish; assigning copies)
---@field tarFish M_Logic.FishAIInfo Its current targets (shared with the fish; assigning copies)
---@field _swimTime number Seconds swum so far
---@field _changeDicTime number Seconds until the next heading change
---@field _changeSpeedTime number Seconds until the next speed target
---@field _changeScaleTime number Seconds until the next scale target
---@field _changeAlphyTime number Seconds until the next opacity target
---@field _upSpeedValue number Speed added per frame while ramping
---@field _upScaleValue number Scale added per frame while ramping
---@field _upAlphaValue number Opacity added per frame while ramping
---@field _bornPos Engine.Vector2 Birth position
---@field UpdateFishTime number Seconds per flip-book frame (default 0.2)
---@field DiaoDian Engine.RectTransform The bait marker
---@field Point Engine.RectTransform The marker being swum to (eat state), or nil
---@field Out boolean True once hooked
M_Logic.FishAICom = {}

---Wander: Point = nil, Out = false
function M_Logic.FishAICom:SetIdleStatus() end

---Swim to DiaoDian and stop with the head on it
function M_Logic.FishAICom:SetEatStatus() end

---Turn round and flee at a new random speed every frame: Out = true
function M_Logic.FishAICom:SetHookStatus() end

---A fish's swimming values (current ones, or targets)
---@class M_Logic.FishAIInfo
---@field swimSpeed number UI units per second
---@field swimDicAngleSpeed number Turning rate factor (default 100)
---@field swimScale number Scale
---@field swimAlpha number Opacity
---@field swimDicAngle number Heading in degrees, 0 along +x, counter-clockwise
---@overload fun(): M_Logic.FishAIInfo
M_Logic.FishAIInfo = {}

---A record at its defaults
---@return M_Logic.FishAIInfo
function M_Logic.FishAIInfo.New() end

---A fish's random ranges, each a Vector2 whose components are the ends
---@class M_Logic.FishAILimit
---@field limitSwimSpeed Engine.Vector2 Range of swimming speeds
---@field limitSwimScale Engine.Vector2 Range of scales
---@field limitSwimAlpha Engine.Vector2 Range of opacities
---@field limitUpSwimSpeed Engine.Vector2 Carried, not read
---@field limitUpSwimScale Engine.Vector2 Carried, not read
---@field limitUpSwimAlpha Engine.Vector2 Carried, not read
---@field limitChangeSpeedTime Engine.Vector2 Range of seconds between speed targets (lower end at least 0.1)
---@field limitChangeScaleTime Engine.Vector2 Range of seconds between scale targets (lower end at least 0.1)
---@field limitChangeAlphaTime Engine.Vector2 Range of seconds between opacity targets (lower end at least 0.1)
---@field limitChangeAngleTime Engine.Vector2 Range of seconds between heading changes (lower end at least 0.1)
---@overload fun(): M_Logic.FishAILimit
M_Logic.FishAILimit = {}

---Ranges at their defaults
---@return M_Logic.FishAILimit
function M_Logic.FishAILimit.New() end

---A random speed from limitSwimSpeed
---@return number
function M_Logic.FishAILimit:GetInitSwimSpeed() end

---A random scale from limitSwimScale
---@return number
function M_Logic.FishAILimit:GetInitSwimScale() end

---A random opacity from limitSwimAlpha
---@return number
function M_Logic.FishAILimit:GetInitSwimAlpha() end

---Keeps the screen awake; holds the file-list update a script may start (_G.gameMgr)
---@class M_Logic.GameMgr : M_Core.BaseManager
---@field initialize boolean (read-only) True once OnEnterGame has run
---@field isUpdating boolean (read-only) True while the unpacking or the update runs
---@field updateMessage string (read-only) "downloading>>" and the URL while a file is fetched, the failure text after a failure, else ""
---@field timeOut number Seconds the list request may take (40)
M_Logic.GameMgr = {}

---Starts the first-run unpacking or the update (nothing while one runs)
function M_Logic.GameMgr:CheckExtractResource() end

---Sets initialize and calls the script function Game.Start()
function M_Logic.GameMgr:OnEnterGame() end

---Does nothing
function M_Logic.GameMgr:ShowStartView() end

---Does nothing
function M_Logic.GameMgr:OnResourceInited() end

---The UI layer manager scripts get from CS2Lua.GetLayerManager()
---@class M_Logic.LayerMgr : M_Core.CoreLayerMgr
M_Logic.LayerMgr = {}

---The shown UI template copy of that name (under the UI root or a layer), or nil
---@param mPrefabName string
---@return Engine.SceneObject
function M_Logic.LayerMgr:GetUIPrefab(mPrefabName) end

---Binds script functions to UI control events: one script binding per event, errors logged, the event goes on
---@class M_Logic.LuaEventHandler
---@overload fun(): M_Logic.LuaEventHandler
M_Logic.LuaEventHandler = {}

---An instance (its functions are all static)
---@return M_Logic.LuaEventHandler
function M_Logic.LuaEventHandler.New() end

---Removes the script-bound listeners of a Button, Toggle, Slider or InputField
---@param mCom Engine.Component
function M_Logic.LuaEventHandler.ClearListeners(mCom) end

---mLuaFunc(obj, data) on each touch event of the kind (M_Core.UITouchEventType) on the object
---@param mObj Engine.SceneObject
---@param mType integer
---@param mLuaFunc function
function M_Logic.LuaEventHandler.AddGameObjectListener(mObj, mType, mLuaFunc) end

---mLuaFunc(buttonObject) on each click
---@param mButton Engine.UI.Button
---@param mLuaFunc function
function M_Logic.LuaEventHandler.AddButtonListener(mButton, mLuaFunc) end

---mLuaFunc(toggleObject, isOn) on each change
---@param mToggle Engine.UI.Toggle
---@param mLuaFunc function
function M_Logic.LuaEventHandler.AddToggleListener(mToggle, mLuaFunc) end

---mLuaFunc(sliderObject, value) on each change
---@param mSlider Engine.UI.Slider
---@param mLuaFunc function
function M_Logic.LuaEventHandler.AddSliderValueChangeListener(mSlider, mLuaFunc) end

---mLuaFunc(input, text, index, char) before each typed character is inserted
---@param mInput Engine.UI.InputField
---@param mLuaFunc function
function M_Logic.LuaEventHandler.AddInputValidateListener(mInput, mLuaFunc) end

---mLuaFunc(input, text) after each change of the text
---@param mInput Engine.UI.InputField
---@param mLuaFunc function
function M_Logic.LuaEventHandler.AddInputChangeListener(mInput, mLuaFunc) end

---mLuaFunc(input, text) when editing ends
---@param mInput Engine.UI.InputField
---@param mLuaFunc function
function M_Logic.LuaEventHandler.AddInputEndEditListener(mInput, mLuaFunc) end

---The door to the language tables: the current language's texts and the switch
---@class M_Logic.LuaLanguageHandler
M_Logic.LuaLanguageHandler = {}

---The current language's text for the key, "" when there is none
---@param mKey string
---@return string
function M_Logic.LuaLanguageHandler.GetText(mKey) end

---Switches the language (a _GLanguageType value); every language-following text and image changes
---@param mType integer
function M_Logic.LuaLanguageHandler.SetType(mType) end

---The current language (a _GLanguageType value)
---@return integer
function M_Logic.LuaLanguageHandler.GetType() end

---Places the live instance of a UI template (one per name) under a parent or a layer and hands it to a function
---@class M_Logic.LuaResHandler
---@overload fun(): M_Logic.LuaResHandler
M_Logic.LuaResHandler = {}

---An instance (its functions are all static)
---@return M_Logic.LuaResHandler
function M_Logic.LuaResHandler.New() end

---Loads the template, places its instance under the parent object or UI layer id, then calls mLuaFunc(instance)
---@overload fun(mPrefabName: string, mLayer: integer, mLuaFunc: function)
---@param mPrefabName string
---@param mParent Engine.SceneObject
---@param mLuaFunc function
function M_Logic.LuaResHandler.AddUIPrefab(mPrefabName, mParent, mLuaFunc) end

---Destroys the template's instance and forgets it
---@param mPrefabName string
function M_Logic.LuaResHandler.RemoveUIPrefab(mPrefabName) end

---The scripts' toolbox for UI objects; safe with a missing object or element (setters do nothing, getters give empty values)
---@class M_Logic.LuaUtilHandler
---@overload fun(): M_Logic.LuaUtilHandler
M_Logic.LuaUtilHandler = {}

---An instance (its functions are all static)
---@return M_Logic.LuaUtilHandler
function M_Logic.LuaUtilHandler.New() end

---Switches the object on or off
---@param mObj Engine.SceneObject
---@param mActive boolean
function M_Logic.LuaUtilHandler.SetActive(mObj, mActive) end

---Places the object's UI rectangle (a missing object is an error)
---@param mObj Engine.SceneObject
---@param mX number
---@param mY number
function M_Logic.LuaUtilHandler.SetAnchoredPosition(mObj, mX, mY) end

---The UI rectangle's anchored position, (0, 0) without one (a missing object is an error)
---@param mObj Engine.SceneObject
---@return Engine.Vector2
function M_Logic.LuaUtilHandler.GetAnchoredPosition(mObj) end

---Scales the object evenly, or by x, y and z (a missing object is an error)
---@overload fun(mObj: Engine.SceneObject, mX: number, mY: number, mZ: number)
---@param mObj Engine.SceneObject
---@param mScale number
function M_Logic.LuaUtilHandler.SetScale(mObj, mScale) end

---Sets the object's text
---@param mObj Engine.SceneObject
---@param mText string
function M_Logic.LuaUtilHandler.SetText(mObj, mText) end

---Sets the colour of the object's text
---@param mObj Engine.SceneObject
---@param mColor Engine.Color
function M_Logic.LuaUtilHandler.SetTextColor(mObj, mColor) end

---The object's text, "" without one
---@param mObj Engine.SceneObject
---@return string
function M_Logic.LuaUtilHandler.GetText(mObj) end

---Sets the text of the object's input field
---@param mObj Engine.SceneObject
---@param mText string
function M_Logic.LuaUtilHandler.SetInputText(mObj, mText) end

---The text of the object's input field, "" without one
---@param mObj Engine.SceneObject
---@return string
function M_Logic.LuaUtilHandler.GetInputText(mObj) end

---Sets the value of the object's slider
---@param mObj Engine.SceneObject
---@param mValue number
function M_Logic.LuaUtilHandler.SetSliderValue(mObj, mValue) end

---Sets the colour of the object's image
---@param mObj Engine.SceneObject
---@param mColor Engine.Color
function M_Logic.LuaUtilHandler.SetImageColor(mObj, mColor) end

---Shows the sprite "atlas/sprite" from its sprite bundle once loaded; mSetNative takes the sprite's pixel size
---@param mObj Engine.SceneObject
---@param mPicName string
---@param mSetNative boolean
function M_Logic.LuaUtilHandler.SetImage(mObj, mPicName, mSetNative) end

---Shows the main texture of the texture bundle mPicName once loaded
---@param mObj Engine.SceneObject
---@param mPicName string
---@param mSetNative boolean
function M_Logic.LuaUtilHandler.SetRawImage(mObj, mPicName, mSetNative) end

---The child found by name or "/" path, or nil
---@param mObj Engine.SceneObject
---@param mName string
---@return Engine.SceneObject
function M_Logic.LuaUtilHandler.GetChildByName(mObj, mName) end

---The component named Button, Toggle, Slider, Text, Image, UIElements, RepeatItemList... (exact case), or nil
---@param mObj Engine.SceneObject
---@param mComName string
---@return Engine.Component
function M_Logic.LuaUtilHandler.GetComponentByName(mObj, mComName) end

---Types desc into the text over duration seconds, then calls completeFunc(); starts at once
---@param txt Engine.UI.Text
---@param desc string
---@param duration number
---@param richTextEnabled boolean
---@param completeFunc function
function M_Logic.LuaUtilHandler.DoTextAction(txt, desc, duration, richTextEnabled, completeFunc) end

---Moves the slider's value to endVal over duration seconds, then calls completeFunc(); starts at once
---@param slider Engine.UI.Slider
---@param endVal number
---@param duration number
---@param completeFunc function
function M_Logic.LuaUtilHandler.DoSliderAction(slider, endVal, duration, completeFunc) end

---Sweeps the image's fill amount to endVal, loops times; a paused tween
---@param imgSkill Engine.UI.Image
---@param endVal number
---@param duration number
---@param loops integer
---@param stepCompleteFunc function
---@param completeFunc function
---@return Tween.Tween
function M_Logic.LuaUtilHandler.DoSkillCdAction(imgSkill, endVal, duration, loops, stepCompleteFunc, completeFunc) end

---A number from fromVal to toVal, changeFunc(v) on each step; a paused tween
---@param fromVal number
---@param toVal number
---@param duration number
---@param changeFunc function
---@param completeFunc function
---@return Tween.Tween
function M_Logic.LuaUtilHandler.DoToFloatAction(fromVal, toVal, duration, changeFunc, completeFunc) end

---A vector from fromVal to toVal, changeFunc() on each step; a paused tween
---@param fromVal Engine.Vector3
---@param toVal Engine.Vector3
---@param duration number
---@param changeFunc function
---@param completeFunc function
---@return Tween.Tween
function M_Logic.LuaUtilHandler.DoToVectorAction(fromVal, toVal, duration, changeFunc, completeFunc) end

---Moves the object to toPos; a paused tween
---@param obj Engine.SceneObject
---@param toPos Engine.Vector3
---@param duration number
---@param completeFunc function
---@return Tween.Tween
function M_Logic.LuaUtilHandler.DoMoveAction(obj, toPos, duration, completeFunc) end

---Scales the object to toScale; a paused tween
---@param obj Engine.SceneObject
---@param toScale Engine.Vector3
---@param duration number
---@param completeFunc function
---@return Tween.Tween
function M_Logic.LuaUtilHandler.DoScaleAction(obj, toScale, duration, completeFunc) end

---Turns the object to the angles toRotate (degrees); a paused tween
---@param obj Engine.SceneObject
---@param toRotate Engine.Vector3
---@param duration number
---@param completeFunc function
---@return Tween.Tween
function M_Logic.LuaUtilHandler.DoRotateAction(obj, toRotate, duration, completeFunc) end

---Jumps the object to endPos in jumpNums jumps of height jumpPower; a paused sequence
---@param obj Engine.SceneObject
---@param endPos Engine.Vector3
---@param jumpPower number
---@param jumpNums integer
---@param jumpDuration number
---@param completeFunc function
---@return Tween.Tween
function M_Logic.LuaUtilHandler.DoJumpAction(obj, endPos, jumpPower, jumpNums, jumpDuration, completeFunc) end

---Punches the object's "Position", "Rotation" or "Scale" (mark) by punch and back; a paused tween
---@param obj Engine.SceneObject
---@param mark string
---@param punch Engine.Vector3
---@param duration number
---@param vibrato integer
---@param elasticity number
---@param completeFunc function
---@return Tween.Tween
function M_Logic.LuaUtilHandler.DoPunchAction(obj, mark, punch, duration, vibrato, elasticity, completeFunc) end

---Shakes the object's "Position", "Rotation" or "Scale" (mark); a paused tween
---@param obj Engine.SceneObject
---@param mark string
---@param duration number
---@param strength number
---@param vibrato integer
---@param randomness number
---@param completeFunc function
---@return Tween.Tween
function M_Logic.LuaUtilHandler.DoShakeAction(obj, mark, duration, strength, vibrato, randomness, completeFunc) end

---Fades the object's "Image", "Text", "Graphic" or "CanvasGroup" (mark) to the alpha endVal; a paused tween
---@param obj Engine.SceneObject
---@param mark string
---@param endVal number
---@param duration number
---@param completeFunc function
---@return Tween.Tween
function M_Logic.LuaUtilHandler.DOFadeAction(obj, mark, endVal, duration, completeFunc) end

---An empty paused sequence that calls completeFunc() when complete
---@param completeFunc function
---@return Tween.Tween
function M_Logic.LuaUtilHandler.DoSequenceAction(completeFunc) end

---Replaces the running scene with one packed in a scene bundle (in _G.sceneMgr, from CS2Lua.GetSceneManager())
---@class M_Logic.SceneMgr : M_Core.CoreSceneMgr
M_Logic.SceneMgr = {}

---Loads the scene bundle of that name and switches to its scene (the same name twice in a row is ignored)
---@param mSceneName string
function M_Logic.SceneMgr:SwitchScene(mSceneName) end

---Looks the scene up among the loaded scenes and does nothing else
---@param mSceneName string
function M_Logic.SceneMgr:SwitchSceneAsync(mSceneName) end

---Passes socket events to the scripts on the main thread (in _G.socketMgr, from CS2Lua.GetNetManager())
---@class M_Logic.SocketMgr : M_Core.CoreSocketMgr
M_Logic.SocketMgr = {}

---Logs the request, then connects
---@param mHost string
---@param mPort integer
function M_Logic.SocketMgr:SendConnect(mHost, mPort) end

---The polygon a fish may swim in
---@class M_Logic.SwimLimitArea
---@field points Engine.Vector2[] The polygon's vertices in order (the last joins the first); fewer than 3 hold nothing
---@overload fun(): M_Logic.SwimLimitArea
M_Logic.SwimLimitArea = {}

---An empty area
---@return M_Logic.SwimLimitArea
function M_Logic.SwimLimitArea.New() end

---The web request manager (_G.webMgr): typed getters called only on success
---@class M_Logic.WebMgr : M_Core.CoreWebMgr
M_Logic.WebMgr = {}

---GET; fn(text) on success
---@param mUrl string
---@param mAction function
function M_Logic.WebMgr:GetWebString(mUrl, mAction) end

---GET; fn(bytes) on success, the bytes as a Lua string
---@param mUrl string
---@param mAction function
function M_Logic.WebMgr:GetWebBytes(mUrl, mAction) end

---GET of an image; fn(texture) on success
---@param mUrl string
---@param mAction function
function M_Logic.WebMgr:GetWebTexture(mUrl, mAction) end

---GET of a clip of the Engine.AudioType; fn(clip) on success
---@param mUrl string
---@param mAudioType integer
---@param mAction function
function M_Logic.WebMgr:GetWebAudioClip(mUrl, mAudioType, mAction) end

---GET of a bundle file; fn(bundle) on success, the bundle then the script's
---@param mUrl string
---@param mAction function
function M_Logic.WebMgr:GetWebAssetBundle(mUrl, mAction) end

---The encodings of FileUtil.SaveString and LoadString (their usual names are taken too)
---@enum TextEncoding
TextEncoding = {
    ---UTF-8 without a byte-order mark
    Default = 0,
    ---UTF-8 after the mark EF BB BF
    UTF8 = 1,
    ---UTF-16 little-endian after FF FE
    Unicode = 2,
    ---UTF-16 big-endian after FE FF
    BigEndianUnicode = 3,
}

---The tweening package: tweens of positions, scales, rotations, colours and numbers
---@class Tween
Tween = {}

---A tween of a number from from to to, handing each value to setter(v)
---@param from number
---@param to number
---@param duration number
---@param setter function
---@return Tween.Tween
function Tween.Float(from, to, duration, setter) end

---A new empty sequence
---@return Tween.Tween
function Tween.Sequence() end

---Moves the transform's world position to to
---@param transform Engine.Transform
---@param to Engine.Vector3
---@param duration number
---@return Tween.Tween
function Tween.Move(transform, to, duration) end

---Moves the transform's local position to to
---@param transform Engine.Transform
---@param to Engine.Vector3
---@param duration number
---@return Tween.Tween
function Tween.LocalMove(transform, to, duration) end

---Scales the transform to to
---@param transform Engine.Transform
---@param to Engine.Vector3
---@param duration number
---@return Tween.Tween
function Tween.LocalScale(transform, to, duration) end

---Rotates the transform to the world angles (degrees) in the Tween.RotateMode (Fast unless given)
---@param transform Engine.Transform
---@param euler Engine.Vector3
---@param duration number
---@param mode? integer
---@return Tween.Tween
function Tween.Rotate(transform, euler, duration, mode) end

---Rotates the transform to the local angles (degrees) in the Tween.RotateMode (Fast unless given)
---@param transform Engine.Transform
---@param euler Engine.Vector3
---@param duration number
---@param mode? integer
---@return Tween.Tween
function Tween.LocalRotate(transform, euler, duration, mode) end

---Moves the transform to to in jumps of the height power
---@param transform Engine.Transform
---@param to Engine.Vector3
---@param power number
---@param jumps integer
---@param duration number
---@return Tween.Tween
function Tween.LocalJump(transform, to, power, jumps, duration) end

---Moves the UI rectangle's anchored position to to
---@param rectTransform Engine.RectTransform
---@param to Engine.Vector2
---@param duration number
---@return Tween.Tween
function Tween.AnchorPos(rectTransform, to, duration) end

---Changes the graphic's colour to to
---@param graphic Engine.UI.Graphic
---@param to Engine.Color
---@param duration number
---@return Tween.Tween
function Tween.Color(graphic, to, duration) end

---Changes the alpha of a graphic or a canvas group to to
---@overload fun(group: Engine.UI.CanvasGroup, to: number, duration: number): Tween.Tween
---@param graphic Engine.UI.Graphic
---@param to number
---@param duration number
---@return Tween.Tween
function Tween.Fade(graphic, to, duration) end

---Kills every tween (completing each with complete); returns how many
---@param complete boolean
---@return integer
function Tween.KillAll(complete) end

---Kills the tweens of the object (completing each with complete); returns how many
---@param target Engine.Object
---@param complete boolean
---@return integer
function Tween.Kill(target, complete) end

---How a tween's time maps to the share travelled
---@enum Tween.Ease
Tween.Ease = {
    Linear = 0,
    InSine = 1,
    OutSine = 2,
    InOutSine = 3,
    InQuad = 4,
    OutQuad = 5,
    InOutQuad = 6,
    InCubic = 7,
    OutCubic = 8,
    InOutCubic = 9,
    InQuart = 10,
    OutQuart = 11,
    InOutQuart = 12,
    InQuint = 13,
    OutQuint = 14,
    InOutQuint = 15,
    InExpo = 16,
    OutExpo = 17,
    InOutExpo = 18,
    InCirc = 19,
    OutCirc = 20,
    InOutCirc = 21,
    InBack = 22,
    OutBack = 23,
    InOutBack = 24,
    InElastic = 25,
    OutElastic = 26,
    InOutElastic = 27,
    InBounce = 28,
    OutBounce = 29,
    InOutBounce = 30,
}

---How loops follow each other: over from the start, back and forth, or onwards
---@enum Tween.LoopType
Tween.LoopType = {
    Restart = 0,
    Yoyo = 1,
    Incremental = 2,
}

---How a path tween joins its points
---@enum Tween.PathType
Tween.PathType = {
    Linear = 0,
    CatmullRom = 1,
}

---How a rotation tween reads its angles: the shortest way, beyond 360, or added to an axis
---@enum Tween.RotateMode
Tween.RotateMode = {
    Fast = 0,
    FastBeyond360 = 1,
    LocalAxisAdd = 2,
    WorldAxisAdd = 3,
}

---Tweens, callbacks and pauses played one after another or together
---@class Tween.Sequence : Tween.Tween
Tween.Sequence = {}

---Plays it (OnPlay fires when it was paused)
function Tween.Sequence:Play() end

---Pauses it where it is
function Tween.Sequence:Pause() end

---Pauses it when playing, plays it when paused
function Tween.Sequence:TogglePause() end

---Kills it now (OnKill fires); with complete it first jumps to its end and completes
---@param complete boolean
function Tween.Sequence:Kill(complete) end

---Starts it over, playing forward; the delay again unless includeDelay is false
---@param includeDelay? boolean
function Tween.Sequence:Restart(includeDelay) end

---Back to its start, paused
---@param includeDelay? boolean
function Tween.Sequence:Rewind(includeDelay) end

---Jumps to the end of its last loop and completes (nothing for infinite loops)
function Tween.Sequence:Complete() end

---Jumps to a time (seconds, loops included, delay excluded); plays from there with andPlay
---@param time number
---@param andPlay boolean
function Tween.Sequence:Goto(time, andPlay) end

---Plays it forward
function Tween.Sequence:PlayForward() end

---Plays it backwards, towards its start
function Tween.Sequence:PlayBackwards() end

---True once it is killed
---@return boolean
function Tween.Sequence:IsNull() end

---True while it is not killed
---@return boolean
function Tween.Sequence:IsActive() end

---True while it plays
---@return boolean
function Tween.Sequence:IsPlaying() end

---True once every loop is done
---@return boolean
function Tween.Sequence:IsComplete() end

---True while it plays backwards
---@return boolean
function Tween.Sequence:IsBackwards() end

---Seconds run without the delay: of every loop so far unless includeLoops is false
---@param includeLoops? boolean
---@return number
function Tween.Sequence:Elapsed(includeLoops) end

---Its whole length unless includeLoops is false (one loop then); -1 for infinite loops
---@param includeLoops? boolean
---@return number
function Tween.Sequence:Duration(includeLoops) end

---Loops finished so far
---@return integer
function Tween.Sequence:CompletedLoops() end

---Seconds it waits before moving
---@return number
function Tween.Sequence:Delay() end

---Sets its ease (a Tween.Ease value; overshoot and period for Back and Elastic); returns the tween
---@param ease integer
---@param overshoot? number
---@param period? number
---@return Tween.Sequence
function Tween.Sequence:SetEase(ease, overshoot, period) end

---Eases through a curve of keys {time, value, inTangent, outTangent}; returns the tween
---@param keys number[][]
---@return Tween.Sequence
function Tween.Sequence:SetEaseCurve(keys) end

---Plays count loops (-1: forever) of the type (Tween.LoopType, the default unless given); returns the tween
---@param count integer
---@param loopType integer?
---@return Tween.Sequence
function Tween.Sequence:SetLoops(count, loopType) end

---Waits the seconds before moving; returns the tween
---@param seconds number
---@return Tween.Sequence
function Tween.Sequence:SetDelay(seconds) end

---Runs on unscaled time unless unscaled is false; returns the tween
---@param unscaled? boolean
---@return Tween.Sequence
function Tween.Sequence:SetUpdate(unscaled) end

---Whether it is killed once complete (true unless false); returns the tween
---@param autoKill? boolean
---@return Tween.Sequence
function Tween.Sequence:SetAutoKill(autoKill) end

---Makes its end relative to its start (unless false); returns the tween
---@param relative? boolean
---@return Tween.Sequence
function Tween.Sequence:SetRelative(relative) end

---Swaps its ends: it runs from the given end to where the target is; returns the tween
---@param relative boolean
---@return Tween.Sequence
function Tween.Sequence:From(relative) end

---fn() the first time it moves, after the delay; returns the tween
---@param fn function
---@return Tween.Sequence
function Tween.Sequence:OnStart(fn) end

---fn() each time it goes from paused to playing; returns the tween
---@param fn function
---@return Tween.Sequence
function Tween.Sequence:OnPlay(fn) end

---fn() each time Pause stops it; returns the tween
---@param fn function
---@return Tween.Sequence
function Tween.Sequence:OnPause(fn) end

---fn() every time it moves; returns the tween
---@param fn function
---@return Tween.Sequence
function Tween.Sequence:OnUpdate(fn) end

---fn() at the end of each loop; returns the tween
---@param fn function
---@return Tween.Sequence
function Tween.Sequence:OnStepComplete(fn) end

---fn() once every loop is done; returns the tween
---@param fn function
---@return Tween.Sequence
function Tween.Sequence:OnComplete(fn) end

---fn() when it is killed; returns the tween
---@param fn function
---@return Tween.Sequence
function Tween.Sequence:OnKill(fn) end

---Adds the tween at the end; returns the sequence
---@param tween Tween.Tween
---@return Tween.Sequence
function Tween.Sequence:Append(tween) end

---Adds the tween at the start of the last one appended; returns the sequence
---@param tween Tween.Tween
---@return Tween.Sequence
function Tween.Sequence:Join(tween) end

---Adds the tween at a time (seconds); returns the sequence
---@param time number
---@param tween Tween.Tween
---@return Tween.Sequence
function Tween.Sequence:Insert(time, tween) end

---Adds the tween at the start, moving the rest later; returns the sequence
---@param tween Tween.Tween
---@return Tween.Sequence
function Tween.Sequence:Prepend(tween) end

---Calls fn() at the end; returns the sequence
---@param fn function
---@return Tween.Sequence
function Tween.Sequence:AppendCallback(fn) end

---Calls fn() at the start; returns the sequence
---@param fn function
---@return Tween.Sequence
function Tween.Sequence:PrependCallback(fn) end

---Calls fn() at a time (seconds); returns the sequence
---@param time number
---@param fn function
---@return Tween.Sequence
function Tween.Sequence:InsertCallback(time, fn) end

---Adds a pause at the end; returns the sequence
---@param seconds number
---@return Tween.Sequence
function Tween.Sequence:AppendInterval(seconds) end

---Adds a pause at the start; returns the sequence
---@param seconds number
---@return Tween.Sequence
function Tween.Sequence:PrependInterval(seconds) end

---A running tween; every operation on a killed one does nothing
---@class Tween.Tween
Tween.Tween = {}

---Plays it (OnPlay fires when it was paused)
function Tween.Tween:Play() end

---Pauses it where it is
function Tween.Tween:Pause() end

---Pauses it when playing, plays it when paused
function Tween.Tween:TogglePause() end

---Kills it now (OnKill fires); with complete it first jumps to its end and completes
---@param complete boolean
function Tween.Tween:Kill(complete) end

---Starts it over, playing forward; the delay again unless includeDelay is false
---@param includeDelay? boolean
function Tween.Tween:Restart(includeDelay) end

---Back to its start, paused
---@param includeDelay? boolean
function Tween.Tween:Rewind(includeDelay) end

---Jumps to the end of its last loop and completes (nothing for infinite loops)
function Tween.Tween:Complete() end

---Jumps to a time (seconds, loops included, delay excluded); plays from there with andPlay
---@param time number
---@param andPlay boolean
function Tween.Tween:Goto(time, andPlay) end

---Plays it forward
function Tween.Tween:PlayForward() end

---Plays it backwards, towards its start
function Tween.Tween:PlayBackwards() end

---True once it is killed
---@return boolean
function Tween.Tween:IsNull() end

---True while it is not killed
---@return boolean
function Tween.Tween:IsActive() end

---True while it plays
---@return boolean
function Tween.Tween:IsPlaying() end

---True once every loop is done
---@return boolean
function Tween.Tween:IsComplete() end

---True while it plays backwards
---@return boolean
function Tween.Tween:IsBackwards() end

---Seconds run without the delay: of every loop so far unless includeLoops is false
---@param includeLoops? boolean
---@return number
function Tween.Tween:Elapsed(includeLoops) end

---Its whole length unless includeLoops is false (one loop then); -1 for infinite loops
---@param includeLoops? boolean
---@return number
function Tween.Tween:Duration(includeLoops) end

---Loops finished so far
---@return integer
function Tween.Tween:CompletedLoops() end

---Seconds it waits before moving
---@return number
function Tween.Tween:Delay() end

---Sets its ease (a Tween.Ease value; overshoot and period for Back and Elastic); returns the tween
---@param ease integer
---@param overshoot? number
---@param period? number
---@return Tween.Tween
function Tween.Tween:SetEase(ease, overshoot, period) end

---Eases through a curve of keys {time, value, inTangent, outTangent}; returns the tween
---@param keys number[][]
---@return Tween.Tween
function Tween.Tween:SetEaseCurve(keys) end

---Plays count loops (-1: forever) of the type (Tween.LoopType, the default unless given); returns the tween
---@param count integer
---@param loopType integer?
---@return Tween.Tween
function Tween.Tween:SetLoops(count, loopType) end

---Waits the seconds before moving; returns the tween
---@param seconds number
---@return Tween.Tween
function Tween.Tween:SetDelay(seconds) end

---Runs on unscaled time unless unscaled is false; returns the tween
---@param unscaled? boolean
---@return Tween.Tween
function Tween.Tween:SetUpdate(unscaled) end

---Whether it is killed once complete (true unless false); returns the tween
---@param autoKill? boolean
---@return Tween.Tween
function Tween.Tween:SetAutoKill(autoKill) end

---Makes its end relative to its start (unless false); returns the tween
---@param relative? boolean
---@return Tween.Tween
function Tween.Tween:SetRelative(relative) end

---Swaps its ends: it runs from the given end to where the target is; returns the tween
---@param relative boolean
---@return Tween.Tween
function Tween.Tween:From(relative) end

---fn() the first time it moves, after the delay; returns the tween
---@param fn function
---@return Tween.Tween
function Tween.Tween:OnStart(fn) end

---fn() each time it goes from paused to playing; returns the tween
---@param fn function
---@return Tween.Tween
function Tween.Tween:OnPlay(fn) end

---fn() each time Pause stops it; returns the tween
---@param fn function
---@return Tween.Tween
function Tween.Tween:OnPause(fn) end

---fn() every time it moves; returns the tween
---@param fn function
---@return Tween.Tween
function Tween.Tween:OnUpdate(fn) end

---fn() at the end of each loop; returns the tween
---@param fn function
---@return Tween.Tween
function Tween.Tween:OnStepComplete(fn) end

---fn() once every loop is done; returns the tween
---@param fn function
---@return Tween.Tween
function Tween.Tween:OnComplete(fn) end

---fn() when it is killed; returns the tween
---@param fn function
---@return Tween.Tween
function Tween.Tween:OnKill(fn) end

---The values the whole client agrees on (read-only)
---@class _GConst
---@field FRAME_RATE number (read-only) 60 The default frame rate
---@field APP_NAME string (read-only) "Tidewell" The application's name
---@field APP_PREFIX string (read-only) "Tidewell_" APP_NAME and "_"
---@field EXT_NAME string (read-only) ".u3d" The extension stripped from bundle names
---@field ASSET_DIR string (read-only) "StreamingAssets" The built-in asset folder's name
---@field WEB_URL string (read-only) The update server's base address (ends in "/"; the package's webUrl setting)
---@field FILE_VERSION_NAT string (read-only) "version_nat.txt" The built-in version file's name
---@field FILE_VERSION_WEB string (read-only) "version_web.txt" The remote version file's name
---@field FIXED_OBJ_NAME string (read-only) "Fixed" The name of the object the managers live under
---@field TO_SERVER_SEEK string (read-only) The handshake text sent to the game server first (the package's toServerSeek setting)
---@field frameworkRoot string (read-only) The application data folder, "/", APP_NAME
---@overload fun(): _GConst
_GConst = {}

---An instance (its values are all static)
---@return _GConst
function _GConst.New() end

---The languages of the language tables; IntToEnum(n) gives the value of an integer (nil for none)
---@enum _GLanguageType
_GLanguageType = {
    ---Simplified Chinese
    zhCN = 0,
    ---Traditional Chinese
    zhTW = 1,
}
---The language of the integer; nil for any other value (a text such as "1" included)
---@param n number
---@return _GLanguageType?
_GLanguageType.IntToEnum = function(n) end


---The ids of the five UI layers, bottom to top
---@class _GLayer
---@field First number (read-only) 0 The bottom layer
---@field Second number (read-only) 1 The second layer
---@field Third number (read-only) 2 The third layer
---@field Fourth number (read-only) 3 The fourth layer
---@field Fifth number (read-only) 4 The top layer
---@overload fun(): _GLayer
_GLayer = {}

---An instance (its values are all static)
---@return _GLayer
function _GLayer.New() end

---The platform's name and the folders as scripts see them
---@class _GPath
---@field BundleResourcePath string (read-only) The bundle folder's name below the base folder ("": the base folder itself)
---@field DataPath string (read-only) The base folder (the writable data folder on the desktop and phones), "/", BundleResourcePath, "/"
---@overload fun(): _GPath
_GPath = {}

---An instance (its functions are all static)
---@return _GPath
function _GPath.New() end

---"Windows" in the editor, else "MacOS", "iOS", "Android" or "Windows"
---@return string
function _GPath.GetPlatformName() end

---WEB_URL followed by FILE_VERSION_WEB
---@return string
function _GPath.GetWebVersionUrl() end

---The application data folder
---@return string
function _GPath.GetDataPath() end

---The built-in asset folder as a readable location (ends in "/")
---@return string
function _GPath.GetStreamingAssetsPath() end

