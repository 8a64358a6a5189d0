-- The pond sample's ranking (pond_ranking.lua), on a fresh copy of the module: where a round's
-- score puts the player's entry among the 1,000 rivals (below every equal score), and that later
-- rounds move the one entry instead of adding another. Raises on a failed check (exit status 1).
package.loaded["pond_ranking"] = nil
local Ranking = require("pond_ranking")
assert(Ranking ~= Pond.ranking, "a fresh copy, not the game's")
assert(Ranking.Count() == 1000 and Ranking.OwnRank() == nil)
for i = 2, Ranking.Count() do
    assert(Ranking.At(i - 1).score > Ranking.At(i).score, "rivals sorted at " .. i)
end

local rounds = {
    -- points added, expected rank, expected total, expected count
    {50, 991, 50, 1001},      -- rank 990 has 50 points as well: the player goes below it
    {0, 991, 50, 1001},       -- nothing added: the same place, still one entry
    {2967, 2, 3017, 1001},    -- level with the leader: second
    {1, 1, 3018, 1001},       -- past the leader
}
for n, r in ipairs(rounds) do
    local rank = Ranking.AddScore("angler", r[1])
    local entry = Ranking.At(rank)
    assert(rank == r[2], "round " .. n .. ": rank " .. rank .. ", expected " .. r[2])
    assert(entry.own and entry.name == "angler" and entry.score == r[3], "round " .. n .. ": the entry at the rank")
    assert(Ranking.OwnRank() == rank and Ranking.Count() == r[4], "round " .. n .. ": one own entry")
end
print("pond ranking: checked")
Engine.Application.Quit(0)
