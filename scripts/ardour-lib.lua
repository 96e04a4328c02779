-- Helpers shared by the Ardour checks' session scripts (scripts/ardour-check.sh,
-- scripts/ardour-vst3-check.sh, scripts/ardour-gui-check.sh), loaded with dofile(arg[1]).
-- The n-th control input of a plug-in (what LuaAPI's parameter calls count)
-- for an LV2 port index.
function control_input(plugin, port)
  local n = 0
  for p = 0, plugin:parameter_count() - 1 do
    if plugin:parameter_is_control(p) and plugin:parameter_is_input(p) then
      if p == port then return n end
      n = n + 1
    end
  end
  error("port " .. port .. " is no control input")
end

-- Generous: on a loaded machine Ardour's threads are slow, not stuck; this
-- only ends a run that hangs.
local PATIENCE_SECONDS = 120

-- Waits for work done on Ardour's own threads (engine, butler, auto-connect).
function wait_for(what, condition)
  local deadline = ARDOUR.LuaAPI.monotonic_time() + PATIENCE_SECONDS * 1000000
  while not condition() do
    if ARDOUR.LuaAPI.monotonic_time() > deadline then error("timed out waiting for " .. what) end
    sleep(0.01)
  end
end

-- Renders the track through its plug-ins into a new stereo region (Ardour's
-- bounce with processing) and prints the files it wrote.
function bounce(track, name)
  -- Controls just set reach the plug-in at its next cycle and glide there over
  -- about 140 ms: let the engine run 340 ms first, so that the bounce starts
  -- on them as lv2file does.
  assert(ARDOUR.LuaAPI.wait_for_process_callback(16, PATIENCE_SECONDS * 1000), "the engine does not run")
  local region = track:to_track():bounce_range(Session:current_start_sample(), Session:current_end_sample(),
    ARDOUR.InterThreadInfo(), track:main_outs(), false, name)
  assert(not region:isnil(), "the bounce made no region")
  local files = {}
  for source in region:master_sources():iter() do files[#files + 1] = source:to_filesource():path() end
  print(name .. ": " .. table.concat(files, "|"))
end

function settings(from)
  local list = {}
  for i = from, #arg do
    local port, value = arg[i]:match("^(%d+)=(.+)$")
    list[#list + 1] = { port = tonumber(port), value = tonumber(value) }
  end
  return list
end

-- One second of the backend's sweep through Ardour's own capture path, then
-- only the recording plays: no live input, no region fades. Prints the files.
function record_one_second(track)
  -- A new track's inputs are connected by Ardour's auto-connect thread, and
  -- arming it is applied by the engine's next cycle.
  wait_for("the track's inputs to be connected", function()
    for i = 0, track:input():n_ports():n_audio() - 1 do
      if not track:input():audio(i):connected() then return false end
    end
    return true
  end)
  track:rec_enable_control():set_value(1, PBD.GroupControlDisposition.NoGroup)
  wait_for("the track to be armed", function() return track:rec_enable_control():get_value() == 1 end)
  Session:maybe_enable_record(false)
  Session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
  wait_for("one second recorded", function() return Session:transport_sample() >= 48000 end)
  Session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
  wait_for("the transport to stop", function() return Session:transport_stopped() end)
  Session:disable_record(false, false)
  track:rec_enable_control():set_value(0, PBD.GroupControlDisposition.NoGroup)
  -- From here on only the recording plays: no live input, no region fades.
  track:input():disconnect_all(nil)
  for i = 0, track:input():n_ports():n_audio() - 1 do
    assert(not track:input():audio(i):connected(), "the track's input is still connected")
  end
  track:monitoring_control():set_value(ARDOUR.MonitorChoice.MonitorDisk, PBD.GroupControlDisposition.NoGroup)
  -- The butler turns the capture into a region after the transport stopped.
  local regions = {}
  wait_for("the recording to become a region", function()
    regions = {}
    for r in track:to_track():playlist():region_list():iter() do regions[#regions + 1] = r end
    return #regions > 0
  end)
  assert(#regions == 1, "expected one recorded region, got " .. #regions)
  local region = regions[1]
  region:to_audioregion():set_fade_in_active(false)
  region:to_audioregion():set_fade_out_active(false)
  print(string.format("recorded %d frames at %d from source offset %d",
    region:length():samples(), region:position():samples(), region:start():samples()))
  local files = {}
  for source in region:master_sources():iter() do files[#files + 1] = source:to_filesource():path() end
  print("dry: " .. table.concat(files, "|"))
end

-- "Name=value" arguments from `from` on.
function named_settings(from)
  local list = {}
  for i = from, #arg do
    local name, value = arg[i]:match("^(.-)=(.+)$")
    list[#list + 1] = { name = name, value = tonumber(value) }
  end
  return list
end

-- The control input (as LuaAPI's parameter calls count them) with this label.
function control_named(plugin, label)
  local n = 0
  for p = 0, plugin:parameter_count() - 1 do
    if plugin:parameter_is_control(p) and plugin:parameter_is_input(p) then
      if plugin:parameter_label(p) == label then return n end
      n = n + 1
    end
  end
  error("no control input named " .. label)
end

-- A new session on the dummy backend (playing `device`) with one stereo track "Crushed".
function new_dummy_session(dir, name, device)
  local backend = AudioEngine:set_backend("None (Dummy)", "", "")
  backend:set_device_name(device)
  backend:set_sample_rate(48000)
  backend:set_buffer_size(1024)
  assert(AudioEngine:start(false) == 0, "the dummy backend did not start")
  assert(create_session(dir, name, 48000), "no session")
  local track = Session:new_audio_track(2, 2, nil, 1, "Crushed",
    ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front()
  assert(not track:isnil(), "no track")
  return track
end

-- A new session on the dummy backend with one stereo track "Crushed" holding
-- one second of the backend's sine sweep.
function new_recorded_session(dir, name)
  local track = new_dummy_session(dir, name, "Sine Sweep")
  record_one_second(track)
  return track
end

-- The saved session loaded again on the dummy backend: the track "Crushed",
-- its first plug-in's processor and the plug-in.
function reload_session(dir, name)
  local backend = AudioEngine:set_backend("None (Dummy)", "", "")
  backend:set_sample_rate(48000)
  assert(AudioEngine:start(false) == 0, "the dummy backend did not start")
  assert(load_session(dir, name), "the session did not load")
  local track = Session:route_by_name("Crushed")
  assert(not track:isnil(), "no track after reload")
  local plugin = track:nth_plugin(0)
  assert(not plugin:isnil(), "no plug-in after reload")
  return track, plugin, plugin:to_insert():plugin(0)
end
