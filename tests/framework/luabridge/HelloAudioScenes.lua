-- Run by the player on the packed hello sample (--lua, silent audio, fixed steps): music and a
-- sound played by path through the audio manager, the sound watched until it ends, a switch to
-- the Pond scene through the scene manager, the game's OnSceneWasLoaded seen for it, and the
-- managers, the music and the Login box still there afterwards. Quits with 0, or raises.
local audio = M_Logic.CS2Lua.GetAudioManager()
local scenes = M_Logic.CS2Lua.GetSceneManager()
assert(audio:IsA(M_Logic.AudioMgr), "the audio manager's own class")
assert(scenes:IsA(M_Logic.SceneMgr), "the scene manager's own class")

audio:PlayMusic("music_02")
audio:PlaySound("click")
local music = audio:GetAudioSource("Music")
local sound = audio:GetAudioSource("Sound")
assert(music.isPlaying and music.loop, "music plays, looping")
assert(sound.isPlaying, "the click plays")
local clickLength = sound.clip.length

local frames, step, soundEndedAt, loadsBefore = 0, "sound", nil, nil
Looper.Add("Update", function()
    frames = frames + 1
    assert(frames < 1200, "gave up at step " .. step)
    if step == "sound" then
        if not sound.isPlaying then
            soundEndedAt = frames
            assert(frames * 0.02 >= clickLength - 0.021, "the click ended after its length")
            step = "lobby"
        end
    elseif step == "lobby" then
        -- Main switched to Lobby; wait for it, then go to Pond.
        if HelloScene.loads >= 1 and scenes:FindGameObject("Dock") ~= nil then
            assert(scenes:FindGameObjectWithUnactive("Notes") == nil, "ClearOnLoad removed its object")
            loadsBefore = HelloScene.loads
            scenes:SwitchScene("Pond")
            step = "pond"
        end
    elseif step == "pond" then
        if HelloScene.loads > loadsBefore then
            assert(scenes:FindGameObject("Sky") ~= nil, "the Pond scene is in")
            assert(M_Logic.CS2Lua.GetAudioManager() == audio, "the audio manager survived")
            assert(M_Logic.CS2Lua.GetSceneManager() == scenes, "the scene manager survived")
            assert(audio:GetAudioSource("Music").isPlaying, "the music goes on")
            local layer = M_Logic.CS2Lua.GetLayerManager():GetLayer(_GLayer.Third)
            assert(layer and layer:Find("Login") ~= nil, "the Login box survived")
            print("hello: audio and scenes checked at frame " .. frames .. " (click ended at " .. soundEndedAt .. ")")
            Engine.Application.Quit(0)
        end
    end
end)
