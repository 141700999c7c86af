#pragma once

// Razão honesta entre uma medida do projeto (A) e o seu piso (B): os dois na mesma iteração.
// Medidos um depois do outro, cada um no seu segundo, a carga da máquina mudava entre eles e a
// razão de uma mesma página variou de 0,65 a 1,34 em seis execuções.

#include <benchmark/benchmark.h>
#include <chrono>

namespace velquin {

// Cada iteração roda "a" e "b" uma vez, alternando quem vai primeiro (AB, BA, ...), e
// cronometra cada um à parte. Registre o benchmark com ->UseManualTime(): o tempo mostrado é o
// de "a"; os contadores "piso_ms" (o de "b", em ms) e "razao" (a/b, somas da repetição) vão para
// o resumo de TRelatorTempos, que dá a mediana e a faixa entre as repetições.
template <class FA, class FB> void MedirPar(benchmark::State& estado, FA&& a, FB&& b) {
    using Relogio = std::chrono::steady_clock;
    const auto cronometrar = [](auto& f) {
        const auto inicio = Relogio::now();
        f();
        return std::chrono::duration<double>(Relogio::now() - inicio).count();
    };
    double somaA = 0;
    double somaB = 0;
    bool aPrimeiro = true;
    for (auto _ : estado) {
        double ta = 0;
        double tb = 0;
        if (aPrimeiro) {
            ta = cronometrar(a);
            tb = cronometrar(b);
        } else {
            tb = cronometrar(b);
            ta = cronometrar(a);
        }
        aPrimeiro = !aPrimeiro;
        somaA += ta;
        somaB += tb;
        estado.SetIterationTime(ta);
    }
    if (somaA > 0 && somaB > 0) {
        estado.counters["piso_ms"] =
            benchmark::Counter(somaB * 1e3, benchmark::Counter::kAvgIterations);
        estado.counters["razao"] = somaA / somaB;
    }
}

} // namespace velquin
