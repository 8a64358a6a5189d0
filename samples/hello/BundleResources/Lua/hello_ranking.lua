-- hello_ranking.lua: the Ranking box (UI/Prefab/Ranking.prefab), a list of 1,000 players in a
-- scroll view. Its SortRepeatItemList keeps only the rows that cover the view (plus one) alive and
-- asks FillRow for each row it shows or rebinds as the view scrolls. Its texts follow the language:
-- the title and the button through MuliLanguageText, the rows through FillRow, which reads the
-- current language's row format; the button switches between the two languages.

local LuaUtil = M_Logic.LuaUtilHandler
local LuaEvent = M_Logic.LuaEventHandler
local Language = M_Logic.LuaLanguageHandler

local Ranking = {count = 1000}

-- The name shown on row `index` (1-based, as the list passes it).
function Ranking.PlayerName(index)
    return "Player " .. ((index * 7919) % 10007)
end

local function FillRow(node, index)
    local row = Ranking.list:GetNodeObj(node)
    local label = row:Find("Label")
    LuaUtil.SetText(label, string.format(Language.GetText("list.row"), index, Ranking.PlayerName(index)))
end

local function OnSwitch()
    if Language.GetType() == _GLanguageType.zhCN then
        Language.SetType(_GLanguageType.zhTW)
    else
        Language.SetType(_GLanguageType.zhCN)
    end
    -- The shown rows take the new language's format; the window stays where it is.
    Ranking.list:SetNodeItemCount(Ranking.count)
end

function Ranking.OnShown(box)
    local elements = LuaUtil.GetComponentByName(box, "UIElements")
    Ranking.box = box
    -- A layer puts a new box at its centre; this one sits where its anchors say (the right side).
    LuaUtil.SetAnchoredPosition(box, 0, 0)
    Ranking.list = LuaUtil.GetComponentByName(elements:GetUIGameObject("Content"), "SortRepeatItemList")
    Ranking.list:DoInit()
    Ranking.list:SetUpdateItemDataHandler(FillRow)
    Ranking.list:SetNodeItemCount(Ranking.count, true)
    local switch = LuaUtil.GetComponentByName(elements:GetUIGameObject("SwitchButton"), "Button")
    LuaEvent.AddButtonListener(switch, OnSwitch)
end

return Ranking
