/*
 * Restricts account folders and database files to their owner with explicit permission calls, so
 * the result does not depend on the umask.
 */
#include "permissoes.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace velquin::referencia {

void CriarPastaPrivada(const std::string& pasta) {
    namespace fs = std::filesystem;
    if (fs::create_directories(pasta))
        fs::permissions(pasta, fs::perms::owner_all, fs::perm_options::replace);
}

void PrepararBancoPrivado(const std::string& banco) {
    const int fd = ::open(banco.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // The mode given to open applies only to a file it creates; fchmod tightens one that already
    // existed.
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
        if (fd >= 0)
            ::close(fd);
        throw std::runtime_error("não foi possível preparar " + banco + " (0600)");
    }
    ::close(fd);
    for (const char* sufixo : {"-wal", "-shm", "-journal"}) {
        const std::string auxiliar = banco + sufixo;
        // Auxiliary files come and go with SQLite's use, so a missing one is normal.
        if (::chmod(auxiliar.c_str(), 0600) != 0 && errno != ENOENT)
            throw std::runtime_error("não foi possível preparar " + auxiliar + " (0600)");
    }
}

} // namespace velquin::referencia
