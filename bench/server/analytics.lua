-- wrk script for plindo-server's analytics: each request a batch of 50 new events of one of
-- 10,000 devices, in plain JSON (the game gzips; inflating is not what this measures).
local DEVICES = 10000
local EVENTS = 50
local BASE = os.getenv("WRK_BASE") or "/id/"
local threads = {}
local counter = 0

function setup(thread)
  thread:set("id", #threads)
  table.insert(threads, thread)
end

function request()
  counter = counter + 1
  local device = string.format("%08x-0000-4000-8000-%012x", counter % DEVICES, id)
  local events = {}
  for i = 1, EVENTS do
    events[i] = string.format(
      '{"seq":%d,"name":"game_end","device":"%s","session":"s%d","time":"2026-12-24 10:00:00",' ..
      '"params":[{"name":"session_duration","kind":"double","value":12.5}]}',
      counter * EVENTS + i, device, id)
  end
  return wrk.format("POST", BASE .. "analytics/batch", {["Content-Type"] = "application/json"},
                    '{"dropped":0,"events":[' .. table.concat(events, ",") .. ']}')
end

function done(summary, latency, requests)
  local e = summary.errors
  io.write(string.format(
    "RESULT requests=%d rps=%.0f events_per_s=%.0f p50_ms=%.2f p99_ms=%.2f errors=%d non2xx=%d\n",
    summary.requests, summary.requests / (summary.duration / 1e6),
    EVENTS * summary.requests / (summary.duration / 1e6),
    latency:percentile(50) / 1000, latency:percentile(99) / 1000,
    e.connect + e.read + e.write + e.timeout, e.status))
end
