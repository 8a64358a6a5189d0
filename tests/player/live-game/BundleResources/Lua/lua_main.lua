-- The live-edit fixture: shows the text of the module game.greeting, reads it again every frame
-- through the module it holds, and takes the new module when the player reloads scripts.
local greeting = require("game.greeting")

Live = { shown = nil, frameText = nil, rounds = {} }

function Main()
    Live.shown = greeting.Text()
end

function OnSceneWasLoaded() end

Looper.Add("Update", function() Live.frameText = greeting.Text() end)

function OnScriptsReloaded(modules, errors)
    greeting = require("game.greeting")
    Live.shown = greeting.Text()
    Live.rounds[#Live.rounds + 1] = { modules = modules, errors = errors }
end
