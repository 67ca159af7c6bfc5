// Records the library calls of every benchmark case on a recording copy of
// the module (bench/null/CallRecorder.h) and writes their replays as C++.
//
//   vantrel_bench_record OUT.cpp
//
// Exit code 0: written; 1: a call could not be recorded or replayed as it
// was made, or OUT.cpp cannot be written.
#include <fstream>
#include <iostream>

#include "bench/native/BenchCases.h"
#include "bench/native/ReplaySource.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vantrel_bench_record OUT.cpp\n";
        return 1;
    }
    std::vector<CaseRecording> recordings;
    for (int i = 0; i < kBenchCaseCount; ++i) {
        const BenchCase& benchCase = kBenchCases[i];
        Scene scene(benchCase.mode);
        CaseRecording recording;
        recording.name = BenchCaseName(benchCase);
        recording.handles = scene.Handles();
        CallRecorderStart();
        benchCase.run(scene);
        recording.calls = CallRecorderStop();
        if (!CallRecorderProblem().empty()) {
            std::cerr << "vantrel_bench_record: " << recording.name << ": " << CallRecorderProblem()
                      << "\n";
            return 1;
        }
        recordings.push_back(recording);
    }

    std::string problem;
    const std::string source = ReplaySource(recordings, problem);
    if (source.empty()) {
        std::cerr << "vantrel_bench_record: " << problem << "\n";
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << source;
    out.close();
    if (!out) {
        std::cerr << "vantrel_bench_record: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
