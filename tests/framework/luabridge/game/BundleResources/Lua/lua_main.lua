-- The fixture's main script: counts the calls the framework makes.
mainCalls = 0
sceneLoads = {}

function Main()
    mainCalls = mainCalls + 1
end

function OnSceneWasLoaded(buildIndex)
    sceneLoads[#sceneLoads + 1] = buildIndex
end
