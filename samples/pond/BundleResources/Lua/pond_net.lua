-- pond_net.lua: the login over the development server (tidewell-devserver).
--
-- Used when the package settings name a game server ("settings": {"server": {"host", "port"}} in
-- package.json, seen by scripts as the global table PackageServer). The login connects through
-- the socket manager, waits for the server's seed, sends a login packet built with
-- M_Core.ByteBuffer and reads the reply; the development server echoes every packet, so the
-- reply is the login packet coming back with the same account.
--
-- Login packet: protocol id 1001 (16-bit), the account's byte count (16-bit), its UTF-8 bytes.

local Net = {LOGIN_ID = 1001}

local connected, ready = false, false
local pending         -- the account waiting for the connection
local report          -- report(ok, message): the login's outcome and progress

local function Say(ok, message)
    if report then report(ok, message) end
end

local function ServerName()
    return PackageServer.host .. ":" .. tostring(PackageServer.port)
end

function Net.BuildLogin(account)
    local buffer = M_Core.ByteBuffer()
    buffer:WriteShort(Net.LOGIN_ID)
    buffer:WriteShort(#account)
    buffer:WriteString(account)
    return buffer:ToBytes()
end

-- The account of a login packet, or nil for any other packet.
function Net.ReadLogin(bytes)
    local buffer = M_Core.ByteBuffer(bytes)
    if buffer:ReadShort() ~= Net.LOGIN_ID then return nil end
    return buffer:ReadString(buffer:ReadShort())
end

local function SendPending()
    if not (ready and pending) then return end
    M_Logic.CS2Lua.GetNetManager():SendMessage(Net.BuildLogin(pending))
    Say(nil, "Logging in as " .. pending .. "...")
end

function Net.Enabled()
    return PackageServer ~= nil
end

-- Logs in; onReport(true, text) once the server confirmed the account, onReport(false, text) on a
-- failure, onReport(nil, text) for progress.
function Net.Login(account, onReport)
    report, pending = onReport, account
    if ready then return SendPending() end
    Say(nil, "Connecting to " .. ServerName() .. "...")
    M_Logic.CS2Lua.GetNetManager():SendConnect(PackageServer.host, PackageServer.port)
end

-- The socket events the framework calls on the main thread.
function OnSocketConnecting() end

function OnSocketConnected()
    connected = true
    Say(nil, "Connected to " .. ServerName() .. ", waiting for the seed...")
end

function OnSocketInitSeed(ok)
    if not ok then return Say(false, "The server sent a bad seed packet") end
    ready = true
    SendPending()
end

function OnSocketReceivedMessage(code, bytes)
    local account = Net.ReadLogin(bytes)
    if account and account == pending then
        pending = nil
        Say(true, "Server reply: logged in as " .. account)
    end
end

function OnSocketException()
    connected, ready = false, false
    Say(false, "The connection to " .. ServerName() .. " was lost")
end

function OnSocketDisconnected()
    local was = connected
    connected, ready = false, false
    Say(false, (was and "Disconnected from " or "Could not connect to ") .. ServerName())
end

return Net
