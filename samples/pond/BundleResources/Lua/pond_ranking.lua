-- pond_ranking.lua: the ranking's data, 1,000 players sorted by score (highest first), and the
-- player's own entry, which each round's score is added to.

local Ranking = {entries = {}, own = nil}

-- The fixed field of rivals: names and scores follow from the rank alone, so every run shows the
-- same list.
for i = 1, 1000 do
    Ranking.entries[i] = {name = "Player " .. ((i * 7919) % 10007), score = 20 + (1000 - i) * 3}
end

function Ranking.Count()
    return #Ranking.entries
end

-- The entry at rank i (1-based).
function Ranking.At(i)
    return Ranking.entries[i]
end

-- The rank of the player's own entry, or nil before the first round.
function Ranking.OwnRank()
    for i, entry in ipairs(Ranking.entries) do
        if entry == Ranking.own then return i end
    end
    return nil
end

-- Adds points to the account's entry (made on the first round) and moves it to its place: below
-- every entry with a higher or equal score. Returns the new rank.
function Ranking.AddScore(account, points)
    local entry = Ranking.own
    if entry then
        table.remove(Ranking.entries, Ranking.OwnRank())
    else
        entry = {name = account, own = true, score = 0}
        Ranking.own = entry
    end
    entry.score = entry.score + points
    local rank = #Ranking.entries + 1
    for i, other in ipairs(Ranking.entries) do
        if other.score < entry.score then
            rank = i
            break
        end
    end
    table.insert(Ranking.entries, rank, entry)
    return rank
end

return Ranking
