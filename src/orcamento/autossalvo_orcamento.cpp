#include "orcamento/autossalvo_orcamento.h"

#include "domain/arquivos_privados.h"
#include "domain/configuracoes.h"
#include "orcamento/diario_autossalvo.h"
#include "orcamento/edicao_orcamento.h"
#include "orcamento/leitura_limitada.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace velquin {

namespace {

// Abaixo disto o diário nunca leva à cópia inteira; acima, quando passa da metade dela.
constexpr qint64 DIARIO_MINIMO = 1024 * 1024;

// O fdatasync do diário numa thread própria, logo depois de cada registro. O registro já está no
// sistema quando o write() volta, e um kill -9 do programa não o perde; o fdatasync o leva ao
// disco contra uma queda do sistema sem que a janela espere o disco a cada tecla. Pedidos que
// chegam durante um fdatasync viram um só.
class TSincronizacao {
public:
    ~TSincronizacao() {
        {
            std::lock_guard trava(FTrava);
            FParar = true;
        }
        FMudou.notify_all();
        if (FThread.joinable())
            FThread.join();
    }

    void Pedir(int descritor) {
        {
            std::lock_guard trava(FTrava);
            FDescritor = descritor;
            FPedido = true;
            if (!FThread.joinable())
                FThread = std::thread([this] { Rodar(); });
        }
        FMudou.notify_all();
    }

    // Antes de fechar o descritor: o fdatasync pedido termina.
    void Esperar() {
        std::unique_lock trava(FTrava);
        FMudou.wait(trava, [this] { return !FPedido && !FSincronizando; });
    }

private:
    void Rodar() {
        std::unique_lock trava(FTrava);
        for (;;) {
            FMudou.wait(trava, [this] { return FPedido || FParar; });
            if (!FPedido)
                return;
            const int descritor = FDescritor;
            FPedido = false;
            FSincronizando = true;
            trava.unlock();
            ::fdatasync(descritor);
            trava.lock();
            FSincronizando = false;
            FMudou.notify_all();
        }
    }

    std::mutex FTrava;
    std::condition_variable FMudou;
    std::thread FThread;
    int FDescritor = -1;
    bool FPedido = false;
    bool FSincronizando = false;
    bool FParar = false;
};

// O diário aberto e de quem ele é. A cópia é uma só por programa (um caminho fixo), e o seu
// estado também.
struct TDiarioAberto {
    QFile Arquivo;
    TSincronizacao Sincronizacao; // depois do arquivo: para antes que ele feche
    quint64 Edicao = 0; // TEdicaoOrcamento::Identidade() da cópia; 0: nenhum diário a continuar
    QString ArquivoOriginal;
    qint64 TamanhoCopia = 0;
    qint64 TamanhoDiario = 0;
};

TDiarioAberto& Diario() {
    static TDiarioAberto diario;
    return diario;
}

void FecharDiario() {
    TDiarioAberto& d = Diario();
    d.Sincronizacao.Esperar();
    d.Arquivo.close();
    d.Edicao = 0;
}

bool Acrescentar(QFile& arquivo, const QByteArray& bytes) {
    return arquivo.write(bytes) == bytes.size() && ::fdatasync(arquivo.handle()) == 0;
}

// O registro de uma edição: no sistema ao voltar, no disco logo depois (TSincronizacao).
bool AcrescentarRegistro(TDiarioAberto& d, const QByteArray& bytes) {
    if (d.Arquivo.write(bytes) != bytes.size())
        return false;
    d.Sincronizacao.Pedir(int(d.Arquivo.handle()));
    return true;
}

// A cópia inteira com uma marca nova e um diário novo que começa por ela. Sem o diário, a cópia
// vale sozinha e a próxima edição grava a cópia inteira outra vez.
bool GravarCopiaInteira(const TOrcamento& orcamento, const QString& arquivoOriginal, quint64 edicao,
                        QString& mensagem) {
    FecharDiario();
    // A cópia guarda o trabalho do usuário: só o dono a lê, como as configurações ao lado dela.
    PrepararPastaPrivada(PastaAplicacao());
    const QString marca = edicao ? QUuid::createUuid().toString(QUuid::WithoutBraces) : QString();
    const TExtrasAutossalvo extras{arquivoOriginal, MomentoAtual(), marca};
    // A cópia vai antes do diário: numa queda entre as duas gravações, o diário antigo (de outra
    // marca) fica de fora da nova.
    if (!GravarArquivoOrcamento(CaminhoAutossalvo(), orcamento, mensagem, &extras,
                                PERMISSOES_ARQUIVO_PRIVADO))
        return false;
    QFile::remove(CaminhoDiarioAutossalvo());
    if (!edicao)
        return true;
    TDiarioAberto& d = Diario();
    d.Arquivo.setFileName(CaminhoDiarioAutossalvo());
    const QByteArray cabecalho = CabecalhoDiario(marca);
    if (!d.Arquivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered, PERMISSOES_ARQUIVO_PRIVADO) ||
        !Acrescentar(d.Arquivo, cabecalho)) {
        d.Arquivo.close();
        return true;
    }
    d.Edicao = edicao;
    d.ArquivoOriginal = arquivoOriginal;
    d.TamanhoCopia = QFileInfo(CaminhoAutossalvo()).size();
    d.TamanhoDiario = cabecalho.size();
    return true;
}

} // namespace

QString CaminhoAutossalvo() {
    return PastaAplicacao() + QStringLiteral("/orcamento-autossalvo.") + EXTENSAO_ORCAMENTO;
}

QString CaminhoDiarioAutossalvo() {
    return PastaAplicacao() + QStringLiteral("/orcamento-autossalvo.diario");
}

bool ExisteAutossalvo() {
    return QFile::exists(CaminhoAutossalvo());
}

bool RegistrarAutossalvo(TEdicaoOrcamento& edicao, const QString& arquivoOriginal,
                         QString& mensagem) {
    mensagem.clear();
    const TMudancasOrcamento mudancas = edicao.TomarMudancas();
    TDiarioAberto& d = Diario();
    const bool continua = !mudancas.Tudo && d.Arquivo.isOpen() && d.Edicao == edicao.Identidade() &&
                          d.ArquivoOriginal == arquivoOriginal &&
                          d.TamanhoDiario < std::max(DIARIO_MINIMO, d.TamanhoCopia / 2);
    if (!continua)
        return GravarCopiaInteira(edicao.Orcamento(), arquivoOriginal, edicao.Identidade(),
                                  mensagem);
    if (mudancas.Linhas.empty())
        return true;
    const QByteArray registro = RegistroDiario(edicao.Orcamento(), mudancas.Linhas, MomentoAtual());
    // Um registro que não entrou inteiro pode ter deixado um pedaço no fim: a cópia inteira
    // recomeça o diário.
    if (!AcrescentarRegistro(d, registro))
        return GravarCopiaInteira(edicao.Orcamento(), arquivoOriginal, edicao.Identidade(),
                                  mensagem);
    d.TamanhoDiario += registro.size();
    return true;
}

bool GravarAutossalvo(const TOrcamento& orcamento, const QString& arquivoOriginal,
                      QString& mensagem) {
    return GravarCopiaInteira(orcamento, arquivoOriginal, 0, mensagem);
}

bool LerAutossalvo(TOrcamento& orcamento, TExtrasAutossalvo& extras, QString& mensagem) {
    TOrcamento lido;
    if (!LerArquivoOrcamento(CaminhoAutossalvo(), lido, mensagem, &extras))
        return false;
    QByteArray diario;
    QString semDiario;
    if (!extras.Diario.isEmpty() &&
        LerArquivoLimitado(CaminhoDiarioAutossalvo(), TAMANHO_MAXIMO_ARQUIVO_ORCAMENTO, QString(),
                           diario, semDiario)) {
        const TDiarioAplicado aplicado = AplicarDiario(diario, extras.Diario, lido);
        if (aplicado.AlteradoEm.isValid())
            extras.AlteradoEm = aplicado.AlteradoEm;
    }
    orcamento = std::move(lido);
    return true;
}

void DescartarAutossalvo() {
    FecharDiario();
    QFile::remove(CaminhoAutossalvo());
    QFile::remove(CaminhoDiarioAutossalvo());
}

QString GuardarAutossalvoIlegivel() {
    FecharDiario();
    QString destino = PastaAplicacao() +
                      QStringLiteral("/orcamento-autossalvo-ilegivel-%1.")
                          .arg(MomentoAtual().toString(QStringLiteral("yyyyMMdd-HHmmss"))) +
                      EXTENSAO_ORCAMENTO;
    if (!QFile::rename(CaminhoAutossalvo(), destino))
        return QString();
    if (QFile::exists(CaminhoDiarioAutossalvo()))
        QFile::rename(CaminhoDiarioAutossalvo(), destino + QStringLiteral(".diario"));
    return destino;
}

} // namespace velquin
