#pragma once

// Marca de um arquivo no disco (identidade, tamanho e tempos) para saber, sem relê-lo, se ele
// mudou desde a última leitura.

#include <QString>
#include <cstdint>

namespace velquin {

struct TMarcaArquivo {
    bool Existe = false;
    std::uint64_t Dispositivo = 0, Inode = 0, Modo = 0, Tamanho = 0;
    std::int64_t ModificadoNs = 0; // st_mtim
    std::int64_t AlteradoNs = 0;   // st_ctim: muda a cada escrita e ninguém o define à mão
    std::int64_t TiradaNs = 0; // relógio do sistema logo antes do stat; não entra na comparação

    // O mesmo arquivo, do mesmo tamanho e com os mesmos tempos.
    bool MesmoArquivo(const TMarcaArquivo& outra) const;
    // Se a marca já prova que o arquivo não mudou. Os tempos do arquivo andam em tiques grossos
    // (um tique do kernel; um ou dois segundos em alguns sistemas de arquivos): reescrito no
    // mesmo tique, com o mesmo tamanho e no mesmo inode, ele teria a mesma marca. Só vale a marca
    // de um arquivo que já não mudava havia uma margem folgada (2 s) quando ela foi tirada.
    bool Assentada() const;
};

// A marca atual (seguindo links); Existe = false quando não há o que marcar.
TMarcaArquivo MarcaArquivo(const QString& caminho);

// Testes: a margem de Assentada em milissegundos (0 aceita qualquer marca já tirada; -1 volta
// aos 2 s).
void DefinirMargemMarcaParaTestes(int milissegundos);

} // namespace velquin
