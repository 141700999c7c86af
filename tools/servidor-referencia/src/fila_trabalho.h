#pragma once

// Poucas threads e uma fila limitada para trabalho caro de CPU (o PBKDF2 do login), fora das
// threads de E/S: uma enxurrada de logins atrasa logins, não as pesquisas.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace velquin::referencia {

class TFilaTrabalho {
public:
    TFilaTrabalho(int threads, size_t capacidade);
    ~TFilaTrabalho(); // descarta o que ainda espera e junta as threads
    TFilaTrabalho(const TFilaTrabalho&) = delete;
    TFilaTrabalho& operator=(const TFilaTrabalho&) = delete;

    // Falso, sem enfileirar, quando a fila está cheia ou parando.
    bool Enfileirar(std::function<void()> tarefa);

private:
    void Trabalhar();

    std::mutex FTrava;
    std::condition_variable FAviso;
    std::deque<std::function<void()>> FFila;
    size_t FCapacidade;
    bool FParando = false;
    std::vector<std::thread> FThreads;
};

} // namespace velquin::referencia
