-- pond_lobby.lua: the Lobby box (UI/Prefab/Lobby.prefab) over the Lobby scene: the ranking of
-- 1,000 players in a SortRepeatItemList inside a scroll view (only the rows in view exist; the
-- list asks FillRow for each row it shows or rebinds) with the player's own row pinned above it once
-- a round has been played, the language switch between zhCN and zhTW
-- (LanguageMgr through LuaLanguageHandler; the fixed labels follow through MuliLanguageText),
-- the music switch (AudioMgr) and the button that goes fishing (SceneMgr, pond_round.lua). The
-- box slides in and out through the window animations of its TweenTool.

local LuaUtil = M_Logic.LuaUtilHandler
local LuaEvent = M_Logic.LuaEventHandler
local LuaRes = M_Logic.LuaResHandler
local Language = M_Logic.LuaLanguageHandler
local Ranking = require("pond_ranking")

local Lobby = {musicOn = true, last = nil}

local OWN_ROW, OTHER_ROW = Engine.Color(0.55, 0.42, 0.1), Engine.Color(0.14, 0.22, 0.36)

local function Audio()
    return M_Logic.CS2Lua.GetAudioManager()
end

-- The text of rank `index` in the current language.
function Lobby.RowText(index)
    local entry = Ranking.At(index)
    return string.format(Language.GetText("list.row"), index, entry.name, entry.score)
end

local function FillRow(node, index)
    local row = Lobby.list:GetNodeObj(node)
    LuaUtil.SetText(row:Find("Label"), Lobby.RowText(index))
    LuaUtil.SetImageColor(row, Ranking.At(index).own and OWN_ROW or OTHER_ROW)
end

-- The texts built from a format of the language table.
local function RefreshTexts()
    LuaUtil.SetText(Lobby.welcome, string.format(Language.GetText("lobby.welcome"), Pond.account or ""))
    local rank = Ranking.OwnRank()
    LuaUtil.SetActive(Lobby.ownRow, rank ~= nil)
    if rank then LuaUtil.SetText(Lobby.ownRow:Find("Label"), Lobby.RowText(rank)) end
    if Lobby.last then
        LuaUtil.SetText(Lobby.lastText, string.format(Language.GetText("lobby.last"), Lobby.last.catches,
                                                      Lobby.last.score, Lobby.last.rank))
    end
    Lobby.list:SetNodeItemCount(Ranking.Count())
end

local function OnSwitchLanguage()
    Audio():PlaySound("click")
    Language.SetType(Language.GetType() == _GLanguageType.zhCN and _GLanguageType.zhTW or _GLanguageType.zhCN)
    RefreshTexts()
end

local function OnMusic()
    Audio():PlaySound("click")
    Lobby.musicOn = not Lobby.musicOn
    Audio():SetMusicVolume(Lobby.musicOn and 0.6 or 0)
end

local function OnPlay()
    if not Lobby.ready then return end
    Audio():PlaySound("click")
    Lobby.ready = false
    LuaUtil.GetComponentByName(Lobby.box, "TweenTool"):PlayCloseWindowAnim(function()
        LuaUtil.SetActive(Lobby.box, false)
        Lobby.onPlay()
    end, true)
end

-- Plays the opening animation; Lobby.ready once it has ended.
local function Open()
    Lobby.ready = false
    LuaUtil.GetComponentByName(Lobby.box, "TweenTool"):PlayOpenWindowAnim(function() Lobby.ready = true end, true)
end

local function OnShown(box)
    local elements = LuaUtil.GetComponentByName(box, "UIElements")
    Lobby.box = box
    Lobby.welcome = elements:GetUIGameObject("Welcome")
    Lobby.lastText = elements:GetUIGameObject("Last")
    Lobby.ownRow = elements:GetUIGameObject("OwnRow")
    Lobby.list = LuaUtil.GetComponentByName(elements:GetUIGameObject("Content"), "SortRepeatItemList")
    Lobby.list:DoInit()
    Lobby.list:SetUpdateItemDataHandler(FillRow)
    Lobby.list:SetNodeItemCount(Ranking.Count(), true)
    local function Bind(name, fn)
        LuaEvent.AddButtonListener(LuaUtil.GetComponentByName(elements:GetUIGameObject(name), "Button"), fn)
    end
    Bind("PlayButton", OnPlay)
    Bind("LangButton", OnSwitchLanguage)
    Bind("MusicButton", OnMusic)
    RefreshTexts()
    Open()
end

-- Shows the lobby (made on the first call); onPlay() runs when the player goes fishing.
function Lobby.Show(onPlay)
    Lobby.onPlay = onPlay
    Audio():PlayMusic("music_01", Lobby.musicOn and 0.6 or 0)
    if Lobby.box and not IsNull(Lobby.box) then
        LuaUtil.SetActive(Lobby.box, true)
        RefreshTexts()
        Open()
    else
        LuaRes.AddUIPrefab("Lobby", _GLayer.Second, OnShown)
    end
end

-- A round has ended: its score joins the player's entry, which the next Show pins above the list.
function Lobby.AddRound(catches, score)
    local rank = Ranking.AddScore(Pond.account or "me", score)
    Lobby.last = {catches = catches, score = score, rank = rank}
    return rank
end

return Lobby
