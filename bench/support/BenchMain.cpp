// Every benchmark executable starts here: unless the caller chose another asset root, the
// benchmarks read the asset tree this build made.
#include <benchmark/benchmark.h>

#include <cstdlib>  // Required for: setenv

int main(int argc, char** argv) {
    setenv("VEYRUN_ASSETS", VEYRUN_BUILT_ASSETS, 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
