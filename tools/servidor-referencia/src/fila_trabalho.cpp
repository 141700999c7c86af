/*
 * Runs queued tasks on a fixed set of threads, with FTrava guarding the queue and the stop flag.
 * Enfileirar refuses work beyond the capacity, which counts waiting tasks and not running ones.
 */
#include "fila_trabalho.h"

namespace velquin::referencia {

TFilaTrabalho::TFilaTrabalho(int threads, size_t capacidade) : FCapacidade(capacidade) {
    for (int i = 0; i < threads; ++i)
        FThreads.emplace_back([this] { Trabalhar(); });
}

TFilaTrabalho::~TFilaTrabalho() {
    // Declared outside the lock so that the dropped tasks, and whatever they captured, are
    // destroyed after the lock is released and the threads are joined.
    std::deque<std::function<void()>> descartadas; // quem esperava não é mais atendido
    {
        std::lock_guard<std::mutex> t(FTrava);
        FParando = true;
        descartadas.swap(FFila);
    }
    FAviso.notify_all();
    for (auto& t : FThreads)
        t.join();
}

bool TFilaTrabalho::Enfileirar(std::function<void()> tarefa) {
    {
        std::lock_guard<std::mutex> t(FTrava);
        if (FParando || FFila.size() >= FCapacidade)
            return false;
        FFila.push_back(std::move(tarefa));
    }
    FAviso.notify_one();
    return true;
}

void TFilaTrabalho::Trabalhar() {
    for (;;) {
        std::function<void()> tarefa;
        {
            std::unique_lock<std::mutex> t(FTrava);
            FAviso.wait(t, [this] { return FParando || !FFila.empty(); });
            if (FFila.empty())
                return;
            tarefa = std::move(FFila.front());
            FFila.pop_front();
        }
        // Runs without the lock, so other threads can take work meanwhile. An exception escaping
        // the task would end the process through std::terminate.
        tarefa();
    }
}

} // namespace velquin::referencia
