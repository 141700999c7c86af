/*
 * Reads a file under a size cap and picks the message for one that cannot be used.
 * LerArquivoLimitado delivers raw bytes, while ConferirFormatoArquivo judges JSON that was already
 * parsed, together with how that parsing ended. The functions share no state, and each check that
 * fails fills mensagem before returning false.
 */
#include "orcamento/leitura_limitada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velquin {

bool LerArquivoLimitado(const QString& caminho, qint64 limite, const QString& grandeDemais,
                        QByteArray& bytes, QString& mensagem) {
    const QString nome = QFileInfo(caminho).fileName();
    const QFileInfo info(caminho);
    if (!info.exists()) {
        mensagem =
            QStringLiteral("O arquivo %1 não existe mais.").arg(QDir::toNativeSeparators(caminho));
        return false;
    }
    // Só um arquivo comum: um FIFO prenderia a janela no próprio open e um dispositivo não tem
    // fim. O open não espera (O_NONBLOCK) e o tipo é o do que foi aberto, não o de um stat antes.
    QFile arquivo;
    const int descritor =
        ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat estado {};
    // The order matters: fstat needs a valid descriptor, and QFile receives it only once it is
    // known to be a regular file.
    if (descritor < 0 || ::fstat(descritor, &estado) != 0 || !S_ISREG(estado.st_mode) ||
        !arquivo.open(descritor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (descritor >= 0)
            ::close(descritor);
        mensagem = QStringLiteral("Não foi possível abrir o arquivo %1.").arg(nome);
        return false;
    }
    // Lê no máximo o limite mais um byte: um arquivo que cresce durante a leitura não passa.
    bytes = arquivo.size() > limite ? QByteArray() : arquivo.read(limite + 1);
    // With a limit of 10, up to 11 bytes are requested: 10 pass, 11 fail. The size is asked again
    // because it may have changed since the read.
    if (arquivo.size() > limite || bytes.size() > limite) {
        bytes.clear();
        mensagem = grandeDemais;
        return false;
    }
    return true;
}

QByteArray SemMarcaUtf8(const QByteArray& bytes) {
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
}

QString MensagemArquivoDanificado(const QString& nome, const QString& motivo) {
    // The two-argument arg replaces both markers in one pass, so a "%2" inside the file name stays
    // literal.
    return QStringLiteral("O arquivo %1 está danificado e não pode ser aberto (%2).")
        .arg(nome, motivo);
}

bool ConferirFormatoArquivo(const Json& raiz, bool invalido, const QString& defeito,
                            const TFormatoArquivo& formato, const QString& nome,
                            QString& mensagem) {
    const auto danificado = [&](const QString& motivo) {
        mensagem = MensagemArquivoDanificado(nome, motivo);
        return false;
    };
    if (invalido) {
        if (!formato.Parece) {
            mensagem = formato.NaoE;
            return false;
        }
        return danificado(QStringLiteral("o texto JSON está incompleto ou inválido"));
    }
    const auto marca = raiz.is_object() ? raiz.find("formato") : raiz.end();
    if (!raiz.is_object() || marca == raiz.end() || !marca->is_string() ||
        marca->get<std::string>() != formato.Formato.toStdString()) {
        // A limit may have stopped the parser before it reached "formato", so a missing mark alone
        // does not prove a foreign file; Parece settles it.
        if (!defeito.isEmpty() && formato.Parece)
            return danificado(defeito);
        mensagem = formato.NaoE;
        return false;
    }
    const auto versao = raiz.find("versao");
    if (versao == raiz.end() || !versao->is_number_integer() || versao->get<int64_t>() < 1)
        return danificado(defeito.isEmpty() ? QStringLiteral("sem a versão do formato") : defeito);
    // Tested before defeito: with VersaoMaxima 1, a file of version 2 that also broke a limit asks
    // for an update instead of being called damaged.
    if (versao->get<int64_t>() > formato.VersaoMaxima) {
        mensagem = QStringLiteral("O arquivo %1 foi gravado por uma versão mais nova do Velquin "
                                  "Consulta (formato %2) e não pode ser aberto nesta versão. "
                                  "Atualize o programa para abri-lo.")
                       .arg(nome)
                       .arg(versao->get<int64_t>());
        return false;
    }
    if (!defeito.isEmpty())
        return danificado(defeito);
    return true;
}

} // namespace velquin
