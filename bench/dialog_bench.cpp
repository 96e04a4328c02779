// What an open file dialog costs the editor's tick: take_event with no dialog,
// and with a dialog (a stand-in zenity that never answers) held open.

#include <loomcanvas/host_native/preset_io.hpp>

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
namespace hn = loomcanvas::host_native;

// Times take_event on an idle object and on one whose import has started a dialog. The second case
// writes a shell script named zenity, makes its folder the whole PATH, waits for the marker file
// the script leaves, and then starts timing.
void BM_TakeEventWithoutDialog(benchmark::State& state) {
    hn::NativePresetIo io(hn::DialogParent{42});
    for (auto _ : state) benchmark::DoNotOptimize(io.take_event());
}
BENCHMARK(BM_TakeEventWithoutDialog);

void BM_TakeEventWhileADialogIsOpen(benchmark::State& state) {
    char pattern[] = "/tmp/tarvik-dialog-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path dir = pattern;
    {
        // The inner scope closes the script before it is run; Linux refuses to execute a file
        // still open for writing. Sleep is called by its full path because PATH will hold only
        // this folder.
        std::ofstream script(dir / "zenity");
        script << "#!/bin/sh\nif [ \"$1\" = --version ]; then echo 3.44.0; exit 0; fi\n: > " << (dir / "shown").string()
               << "\nexec /bin/sleep 600\n";
    }
    fs::permissions(dir / "zenity", fs::perms::owner_all);
    // Copied, since a later setenv may invalidate what getenv returned.
    const std::string saved_path = getenv("PATH") != nullptr ? getenv("PATH") : "";
    const char* saved_bus = getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string bus = saved_bus != nullptr ? saved_bus : "";
    setenv("PATH", dir.c_str(), 1);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    {
        // Scoped so that io is gone before PATH is restored and the script's folder removed.
        hn::NativePresetIo io(hn::DialogParent{42});
        io.import();
        // Past the version query: the dialog itself is running.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fs::exists(dir / "shown") && std::chrono::steady_clock::now() < give_up) {
            (void)io.take_event();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (auto _ : state) benchmark::DoNotOptimize(io.take_event());
        // Checked after timing, so that a dialog that ended early marks the case as failed.
        if (!io.dialog_open()) state.SkipWithError("the stand-in dialog did not stay open");
    }
    setenv("PATH", saved_path.c_str(), 1);
    if (saved_bus != nullptr) setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
    fs::remove_all(dir);
}
BENCHMARK(BM_TakeEventWhileADialogIsOpen);

}  // namespace
