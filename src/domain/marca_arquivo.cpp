/*
 * Records a file's identity, size and times through stat, so that a later mark can be compared
 * with an earlier one. MesmoArquivo compares two marks; Assentada judges a single one, by how old
 * the file's times already were when it was taken.
 */
#include "domain/marca_arquivo.h"

#include <QFile>
#include <atomic>
#include <ctime>
#include <sys/stat.h>

namespace velquin {

namespace {

constexpr std::int64_t MARGEM_NS = 2'000'000'000;

// Negative means MARGEM_NS applies; 0 is a real margin.
std::atomic<std::int64_t> MargemTesteNs{-1};

std::int64_t Nanossegundos(const timespec& t) {
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

} // namespace

bool TMarcaArquivo::MesmoArquivo(const TMarcaArquivo& outra) const {
    return Existe == outra.Existe && Dispositivo == outra.Dispositivo && Inode == outra.Inode &&
           Modo == outra.Modo && Tamanho == outra.Tamanho && ModificadoNs == outra.ModificadoNs &&
           AlteradoNs == outra.AlteradoNs;
}

bool TMarcaArquivo::Assentada() const {
    const std::int64_t teste = MargemTesteNs;
    // With the 2 s margin, a mark taken at second 10 needs both times below second 8; exactly 8 is
    // refused.
    const std::int64_t limite = TiradaNs - (teste >= 0 ? teste : MARGEM_NS);
    // Um tempo no futuro (relógio ajustado, disco de rede) também não serve de prova.
    return Existe && AlteradoNs < limite && ModificadoNs < limite;
}

TMarcaArquivo MarcaArquivo(const QString& caminho) {
    TMarcaArquivo marca;
    timespec agora{};
    // The clock is read before the stat: a later reading would make the file's times look older
    // than they were.
    clock_gettime(CLOCK_REALTIME, &agora);
    marca.TiradaNs = Nanossegundos(agora);
    struct stat info {};
    // Whatever the reason stat fails, the mark looks like that of an absent file.
    if (::stat(QFile::encodeName(caminho).constData(), &info) != 0)
        return marca;
    marca.Existe = true;
    marca.Dispositivo = info.st_dev;
    marca.Inode = info.st_ino;
    marca.Modo = info.st_mode;
    marca.Tamanho = std::uint64_t(info.st_size);
    marca.ModificadoNs = Nanossegundos(info.st_mtim);
    marca.AlteradoNs = Nanossegundos(info.st_ctim);
    return marca;
}

void DefinirMargemMarcaParaTestes(int milissegundos) {
    MargemTesteNs = milissegundos < 0 ? -1 : std::int64_t(milissegundos) * 1'000'000;
}

} // namespace velquin
