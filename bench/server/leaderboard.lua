-- wrk script for plindo-server: 80 % get_top and 20 % update_score over 10,000 devices,
-- sent exactly as the game encodes them. WRK_MODE=seed posts one score for every device first.
-- WRK_SEED fixes the random stream (each thread's own): the same requests run after run.
local DEVICES = 10000
local BASE = os.getenv("WRK_BASE") or "/id/"
local seeding = os.getenv("WRK_MODE") == "seed"
local threads = {}
local counter = 0

local function device(i)
  return string.format("%08x-0000-4000-8000-%012x", i, i)
end

local function score_request(i)
  local body = "score=" .. math.random(0, 1000000) .. "&device_id=" .. device(i) ..
               "&game_name=PLINDO"
  return wrk.format("POST", BASE .. "leaderboard/update_score",
                    {["Content-Type"] = "application/x-www-form-urlencoded"}, body)
end

function setup(thread)
  thread:set("id", #threads)
  table.insert(threads, thread)
end

function init(args)
  math.randomseed((tonumber(os.getenv("WRK_SEED") or "") or os.time()) + id * 7919)
end

function request()
  if seeding then
    counter = counter + 1
    return score_request((id * math.floor(DEVICES / 4) + counter) % DEVICES)
  end
  local i = math.random(0, DEVICES - 1)
  if math.random() < 0.8 then
    return wrk.format("GET", BASE .. "leaderboard/get_top?device_id=" .. device(i) ..
                      "&game_name=PLINDO")
  end
  return score_request(i)
end

-- The RESULT line every run of run.sh prints, kept next to this script.
dofile((debug.getinfo(1, "S").source:match("^@(.*/)") or "") .. "report.lua")
