-- hello_net.lua: the hello game's login over the network.
--
-- It is used when the package settings name a game server:
--     package.json: "settings": {"server": {"host": "127.0.0.1", "port": 7700}}
-- which scripts see as the global table PackageServer ({host = ..., port = ...}, nil without
-- one). The login button then connects through the socket manager, waits for the server's
-- seed, sends a login packet and shows the reply in the box's status line. The development
-- server (tidewell-devserver) answers every packet with the same packet, so the reply is the
-- login packet coming back.
--
-- Login packet: protocol id 1001 (16-bit), the account name's byte count (16-bit), its UTF-8
-- bytes; built and read with M_Core.ByteBuffer.

local LuaUtil = M_Logic.LuaUtilHandler

local HelloNet = {}

HelloNet.LOGIN_ID = 1001

local connected = false  -- the connection is made
local ready = false      -- connected and seeded: packets can go out
local pending        -- the account waiting to be sent once the connection is ready
local status         -- the box's status line

local function Show(text, ok)
    if not status or IsNull(status) then return end
    LuaUtil.SetText(status, text)
    if ok == nil then
        LuaUtil.SetTextColor(status, Engine.Color(0.8, 0.8, 0.8))
    elseif ok then
        LuaUtil.SetTextColor(status, Engine.Color(0.4, 1, 0.5))
    else
        LuaUtil.SetTextColor(status, Engine.Color(1, 0.4, 0.3))
    end
end

local function ServerName()
    return PackageServer.host .. ":" .. tostring(PackageServer.port)
end

function HelloNet.BuildLogin(account)
    local buffer = M_Core.ByteBuffer()
    buffer:WriteShort(HelloNet.LOGIN_ID)
    buffer:WriteShort(#account)
    buffer:WriteString(account)
    return buffer:ToBytes()
end

-- The account of a login packet, or nil for any other packet.
function HelloNet.ReadLogin(bytes)
    local buffer = M_Core.ByteBuffer(bytes)
    if buffer:ReadShort() ~= HelloNet.LOGIN_ID then return nil end
    local length = buffer:ReadShort()
    return buffer:ReadString(length)
end

local function SendPending()
    if not (ready and pending) then return end
    M_Logic.CS2Lua.GetNetManager():SendMessage(HelloNet.BuildLogin(pending))
    Show("Logging in as " .. pending .. "...")
    pending = nil
end

-- True when the package names a server, so the login goes over the network.
function HelloNet.Enabled()
    return PackageServer ~= nil
end

-- Logs in with the account; the progress and the reply go to the status text object.
function HelloNet.Login(account, statusText)
    status = statusText
    pending = account
    if ready then
        SendPending()
        return
    end
    Show("Connecting to " .. ServerName() .. "...")
    M_Logic.CS2Lua.GetNetManager():SendConnect(PackageServer.host, PackageServer.port)
end

-- The socket events the framework calls (on the main thread, once per event).
function OnSocketConnecting()
end

function OnSocketConnected()
    connected = true
    Show("Connected to " .. ServerName() .. ", waiting for the server...")
end

function OnSocketInitSeed(ok)
    if not ok then
        -- The next packet is taken as the seed again.
        Show("The server sent a bad seed packet", false)
        return
    end
    ready = true
    SendPending()
end

function OnSocketReceivedMessage(code, bytes)
    local account = HelloNet.ReadLogin(bytes)
    if account then
        Show("Server reply: logged in as " .. account, true)
    end
end

function OnSocketException()
    connected, ready = false, false
    Show("The connection to " .. ServerName() .. " was lost", false)
end

function OnSocketDisconnected()
    if connected then
        Show("Disconnected from " .. ServerName(), false)
    else
        Show("Could not connect to " .. ServerName(), false)
    end
    connected, ready = false, false
end

return HelloNet
