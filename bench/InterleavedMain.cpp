// The main of a benchmark program whose target is a ratio of two
// benchmarks (or two counts of one): their repetitions take turns in a
// shuffled order, so a spell of load on the machine slows both alike
// instead of only the one that happened to run through it. A flag on the
// command line still has the last word.
#include <benchmark/benchmark.h>

#include <vector>

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + (argc > 0 ? 1 : 0), interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
