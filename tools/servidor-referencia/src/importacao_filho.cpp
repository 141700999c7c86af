/*
 * Runs the catalogue import in a forked child, so that its memory goes away with the process and a
 * crash there reaches the caller as an exception. The child sends one tagged message through a
 * pipe and exits; the parent reads it to the end, waits for the child and turns message and exit
 * status into a result or an error. If the process has other threads, the import runs in place.
 */
#include "importacao_filho.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

namespace velquin::referencia {

namespace {

static_assert(std::is_trivially_copyable_v<TResumoImportacao>, "vai pelo canal em bytes");

// fork copies just the calling thread, and a lock held by another thread would stay locked in the
// child. Linux lists one entry per thread in this directory; if it cannot be read, the answer is
// false and no fork happens.
bool SoUmaThread() {
    std::error_code erro;
    std::filesystem::directory_iterator tarefas("/proc/self/task", erro);
    if (erro)
        return false;
    return std::distance(tarefas, std::filesystem::directory_iterator()) == 1;
}

// write may take only part of the data, so the loop goes on from where it stopped. Other errors
// end it silently; the parent notices through the message length.
void EscreverTudo(int fd, const void* dados, size_t tamanho) {
    const char* p = static_cast<const char*>(dados);
    while (tamanho > 0) {
        const ssize_t n = ::write(fd, p, tamanho);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        tamanho -= static_cast<size_t>(n);
    }
}

std::string LerTudo(int fd) {
    std::string lido;
    char bloco[4096];
    for (;;) {
        // Returns 0 once the write ends of the pipe are all closed, which is what marks the end of
        // the message.
        const ssize_t n = ::read(fd, bloco, sizeof bloco);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return lido;
        lido.append(bloco, static_cast<size_t>(n));
    }
}

// No filho: importa, manda pelo canal o resumo ('R' e os bytes dele) ou o erro ('E' e o texto)
// e sai sem destrutores nem atexit, que são do pai.
[[noreturn]] void Importar(int canal, const std::string& fonte, const std::string& banco) {
    int saida = 0;
    try {
        const TResumoImportacao resumo = ImportarCatalogo(fonte, banco);
        EscreverTudo(canal, "R", 1);
        EscreverTudo(canal, &resumo, sizeof resumo);
    } catch (const std::exception& e) {
        EscreverTudo(canal, "E", 1);
        EscreverTudo(canal, e.what(), std::strlen(e.what()));
        saida = 1;
    }
    ::close(canal);
    ::_exit(saida);
}

} // namespace

TResumoImportacao ImportarCatalogoNumFilho(const std::string& fonte, const std::string& banco) {
    if (!SoUmaThread())
        return ImportarCatalogo(fonte, banco);
    int canal[2];
    if (::pipe2(canal, O_CLOEXEC) != 0)
        throw std::runtime_error("não foi possível criar o canal da importação");
    const pid_t filho = ::fork();
    if (filho < 0) {
        ::close(canal[0]);
        ::close(canal[1]);
        throw std::runtime_error("não foi possível criar o processo da importação");
    }
    if (filho == 0) {
        ::close(canal[0]);
        // Does not return, so the code below runs in the parent alone.
        Importar(canal[1], fonte, banco);
    }
    ::close(canal[1]);
    // The parent's write end must be closed by now, or the read would never see the end. Reading
    // comes before waitpid because a child blocked on a full pipe could not exit.
    const std::string mensagem = LerTudo(canal[0]);
    ::close(canal[0]);
    int estado = 0;
    while (::waitpid(filho, &estado, 0) < 0 && errno == EINTR) {
    }
    TResumoImportacao resumo;
    // A summary counts only with a clean exit and the exact length, so a truncated message is not
    // copied into the struct.
    if (WIFEXITED(estado) && WEXITSTATUS(estado) == 0 && mensagem.size() == 1 + sizeof resumo &&
        mensagem[0] == 'R') {
        std::memcpy(&resumo, mensagem.data() + 1, sizeof resumo);
        return resumo;
    }
    // The child's own error text is preferred; the signal and the generic message cover a child
    // that ended without sending one.
    if (!mensagem.empty() && mensagem[0] == 'E')
        throw std::runtime_error(mensagem.substr(1));
    if (WIFSIGNALED(estado))
        throw std::runtime_error("a importação terminou com o sinal " +
                                 std::to_string(WTERMSIG(estado)));
    throw std::runtime_error("a importação terminou sem resultado");
}

} // namespace velquin::referencia
