#pragma once

// Relator dos benchmarks que fecham com um resumo de razões: mostra a saída de sempre (com
// repetições, só os agregados), guarda o tempo real por iteração de cada benchmark, em ms (com
// repetições, o da mediana), e junta, repetição por repetição, os pares medidos por MedirPar
// (pares_ab.h) para o resumo das razões com a sua faixa.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace velquin {

class TRelatorTempos : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> Tempos; // nome do benchmark → ms

    // Um par A/B: cada elemento é uma repetição.
    struct TPar {
        std::vector<double> A, Piso, Razao; // ms, ms, A/piso
    };
    std::map<std::string, TPar> Pares; // nome do benchmark (com argumentos) → repetições

    void ReportRuns(const std::vector<Run>& execucoes) override {
        std::vector<Run> mostrar;
        for (const auto& e : execucoes) {
            if (e.error_occurred || e.iterations == 0) {
                mostrar.push_back(e);
                continue;
            }
            if (e.run_type == Run::RT_Iteration)
                GuardarPar(e);
            // Cada repetição chega aqui para o resumo dos pares, mas só os agregados aparecem.
            if (e.run_type == Run::RT_Iteration && e.repetitions > 1)
                continue;
            mostrar.push_back(e);
            if (e.run_type == Run::RT_Aggregate && e.aggregate_name != "median")
                continue;
            Tempos[e.run_name.str()] = Ms(e, e.GetAdjustedRealTime());
        }
        if (!mostrar.empty())
            ConsoleReporter::ReportRuns(mostrar);
    }

    // O primeiro benchmark cujo nome começa por "prefixo"; -1 quando não rodou.
    double Tempo(const std::string& prefixo) const {
        for (const auto& [nome, ms] : Tempos)
            if (nome.rfind(prefixo, 0) == 0)
                return ms;
        return -1;
    }

    // Mediana das razões de um par (nome com argumentos, sem "/min_time" nem "/manual_time");
    // -1 quando não rodou.
    double Razao(const std::string& nome) const {
        const auto it = Pares.find(nome);
        return it == Pares.end() ? -1 : Mediana(it->second.Razao);
    }

    // Uma linha por par: A e piso (medianas entre repetições), a mediana das razões e a faixa
    // (menor e maior razão de uma repetição).
    void ImprimirPares() const {
        if (Pares.empty())
            return;
        std::printf("\nPares intercalados (A e o piso alternados a cada iteração; razão = "
                    "mediana entre repetições, faixa = menor e maior):\n");
        std::printf("%-44s %12s %12s %9s %16s %4s\n", "par", "A (ms)", "piso (ms)", "razão",
                    "faixa", "rep.");
        for (const auto& [nome, p] : Pares) {
            const auto [menor, maior] = std::minmax_element(p.Razao.begin(), p.Razao.end());
            std::printf("%-44s %12.4f %12.4f %8.3f %7.3f – %-6.3f %4zu\n", nome.c_str(),
                        Mediana(p.A), Mediana(p.Piso), Mediana(p.Razao), *menor, *maior,
                        p.Razao.size());
        }
    }

    static double Mediana(std::vector<double> v) {
        if (v.empty())
            return -1;
        std::sort(v.begin(), v.end());
        const size_t m = v.size() / 2;
        return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
    }

private:
    static double Ms(const Run& e, double valor) {
        const double fator = e.time_unit == benchmark::kMillisecond   ? 1.0
                             : e.time_unit == benchmark::kMicrosecond ? 1e-3
                             : e.time_unit == benchmark::kNanosecond  ? 1e-6
                                                                      : 1e3;
        return valor * fator;
    }

    void GuardarPar(const Run& e) {
        const auto razao = e.counters.find("razao");
        const auto piso = e.counters.find("piso_ms");
        if (razao == e.counters.end() || piso == e.counters.end())
            return;
        std::string nome = e.run_name.function_name;
        if (!e.run_name.args.empty())
            nome += '/' + e.run_name.args;
        TPar& p = Pares[nome];
        p.A.push_back(Ms(e, e.GetAdjustedRealTime()));
        p.Piso.push_back(piso->second);
        p.Razao.push_back(razao->second);
    }
};

// Argumentos de um executável de benchmarks com os padrões da casa: 5 repetições intercaladas
// ao acaso entre os benchmarks, para que o ruído da máquina pese igual em todos. Qualquer
// opção dada na linha de comando prevalece.
class TArgumentosBancada {
public:
    TArgumentosBancada(int argc, char** argv) : FArgs(argv, argv + argc) {
        for (std::string& padrao : FPadroes) {
            const std::string nome = padrao.substr(0, padrao.find('='));
            const bool dado = std::any_of(argv + 1, argv + argc, [&](const char* a) {
                return std::string(a).rfind(nome, 0) == 0;
            });
            if (!dado)
                FArgs.push_back(padrao.data());
        }
        FArgc = static_cast<int>(FArgs.size());
        FArgs.push_back(nullptr);
    }
    TArgumentosBancada(const TArgumentosBancada&) = delete;
    TArgumentosBancada& operator=(const TArgumentosBancada&) = delete;

    int& Argc() { return FArgc; }
    char** Argv() { return FArgs.data(); }

private:
    std::vector<std::string> FPadroes = {"--benchmark_repetitions=5",
                                         "--benchmark_enable_random_interleaving=true"};
    std::vector<char*> FArgs;
    int FArgc = 0;
};

} // namespace velquin
