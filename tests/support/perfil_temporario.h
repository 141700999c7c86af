#pragma once

// Um perfil de usuário descartável: HOME e XDG_DATA_HOME apontam para uma pasta temporária e o
// modo de teste do QStandardPaths fica ligado, de modo que nenhum teste toca os arquivos reais.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace velquin::teste {

class PerfilTemporario {
public:
    PerfilTemporario();
    ~PerfilTemporario();
    PerfilTemporario(const PerfilTemporario&) = delete;
    PerfilTemporario& operator=(const PerfilTemporario&) = delete;

    QString Raiz() const { return FPasta.path(); }
    // Pasta do programa (a mesma de PastaAplicacao()), criada ou não.
    QString PastaPrograma() const;
    QString ArquivoConfiguracoes() const;

    // Lê e escreve arquivos inteiros, em bytes, para comparar textos exatos.
    static QByteArray LerArquivo(const QString& caminho);
    static void EscreverArquivo(const QString& caminho, const QByteArray& conteudo);
    // Bits de permissão (0600, 0700...) de um arquivo ou pasta; 0 quando não existe.
    static unsigned Permissoes(const QString& caminho);

private:
    QTemporaryDir FPasta;
    QByteArray FHomeAntigo;
    QByteArray FXdgAntigo;
};

} // namespace velquin::teste
