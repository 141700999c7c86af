#pragma once

// Relator dos benchmarks que fecham com um resumo de razões: mostra a saída de sempre e guarda
// o tempo real por iteração de cada benchmark, em ms (com repetições, o da mediana).

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace velquin {

class TRelatorTempos : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> Tempos; // nome do benchmark → ms

    void ReportRuns(const std::vector<Run>& execucoes) override {
        for (const auto& e : execucoes) {
            if (e.error_occurred || e.iterations == 0)
                continue;
            if (e.run_type == Run::RT_Aggregate && e.aggregate_name != "median")
                continue;
            const double fator = e.time_unit == benchmark::kMillisecond   ? 1.0
                                 : e.time_unit == benchmark::kMicrosecond ? 1e-3
                                 : e.time_unit == benchmark::kNanosecond  ? 1e-6
                                                                          : 1e3;
            Tempos[e.run_name.str()] = e.GetAdjustedRealTime() * fator;
        }
        ConsoleReporter::ReportRuns(execucoes);
    }

    // O primeiro benchmark cujo nome começa por "prefixo"; -1 quando não rodou.
    double Tempo(const std::string& prefixo) const {
        for (const auto& [nome, ms] : Tempos)
            if (nome.rfind(prefixo, 0) == 0)
                return ms;
        return -1;
    }
};

} // namespace velquin
