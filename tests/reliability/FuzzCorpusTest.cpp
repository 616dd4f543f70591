// Every committed input of one fuzz target, the seeds and the inputs that once broke a parser,
// through that target's own checks. Linked with the target's source, so the normal build
// replays what fuzzing found on any compiler; a broken check ends the process.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

long replay(const fs::path& dir) {
    long inputs = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir, error)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        SCOPED_TRACE(entry.path().string());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        ++inputs;
    }
    return inputs;
}

TEST(FuzzCorpus, EverySeedAndEveryFoundInputPassesTheTargetsChecks) {
    if (LLVMFuzzerInitialize) {
        LLVMFuzzerInitialize(nullptr, nullptr);
    }
    EXPECT_GT(replay(PP_FUZZ_SEEDS), 0) << "no seeds in " << PP_FUZZ_SEEDS;
    replay(PP_FUZZ_REGRESSIONS);
}

}  // namespace
