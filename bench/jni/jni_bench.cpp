// The cost of one host call through the lookup against a real Java VM.
#include "app/AdCall_Jni.h"
#include "engine/host/DesktopJvm.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_ShowFullScreenAdThroughTheJvm(benchmark::State& state) {
    for (auto _ : state) {
        AdCall_Jni::showFullScreenAd();
    }
}
BENCHMARK(BM_ShowFullScreenAdThroughTheJvm);

}  // namespace

int main(int argc, char** argv) {
    setenv("JAVA_HOME", PP_BENCH_JAVA_HOME, 1);
    if (!engine::host::attachDesktopJvm(PP_BENCH_HOST_JAR)) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
