#include "orcamento/limites_arquivo_orcamento.h"

#include "domain/formatos.h"
#include "domain/json_limitado.h"
#include "orcamento/expressao_quantidade.h"
#include "orcamento/orcamento.h"

#include <string_view>

namespace velquin {

namespace {

struct TLimiteTexto {
    std::string_view Campo;
    qsizetype Maximo;
};

constexpr TLimiteTexto LIMITES_TEXTO_LINHA[] = {
    {"descricao", TAMANHO_MAXIMO_DESCRICAO},
    {"unidade", TAMANHO_MAXIMO_UNIDADE},
    {"expressao", TAMANHO_MAXIMO_EXPRESSAO},
    {"observacao", TAMANHO_MAXIMO_OBSERVACAO},
};

// Caracteres como o QString os conta (UTF-16) de um texto UTF-8 já validado pelo parser.
qsizetype CaracteresUtf16(const std::string& utf8) {
    qsizetype n = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80)
            ++n;
        if (byte >= 0xF0) // fora do plano básico: um par de substitutos
            ++n;
    }
    return n;
}

// Segue a posição da leitura: a raiz, o membro "linhas", a linha e o campo dentro dela.
// Níveis: 1 é um membro da raiz, 2 uma linha, 3 um campo da linha.
class TVigiaOrcamento : public IVigiaJson {
public:
    bool Chave(int nivel, const std::string& chave) override {
        if (nivel == 1) {
            FEmLinhas = false;
            FListaDeLinhas = chave == "linhas";
        } else if (nivel == 3 && FEmLinhas) {
            FCampo = chave;
        }
        return true;
    }

    bool Valor(int nivel, ETipoValorJson tipo, const std::string* texto) override {
        if (FEmLinhas && nivel >= 2)
            return ValorDeLinha(nivel, tipo, texto);
        if (nivel == 1 && FListaDeLinhas && tipo == ETipoValorJson::Lista)
            FEmLinhas = true;
        if (++FValoresFora > VALORES_MAXIMOS_FORA_DAS_LINHAS)
            return Recusar(QStringLiteral("mais de %1 valores fora das linhas")
                               .arg(VALORES_MAXIMOS_FORA_DAS_LINHAS));
        return true;
    }

    const QString& Defeito() const { return FDefeito; }

private:
    bool ValorDeLinha(int nivel, ETipoValorJson tipo, const std::string* texto) {
        if (nivel == 2) {
            if (++FLinha > MAXIMO_LINHAS_ORCAMENTO)
                return Recusar(QStringLiteral("mais de 100.000 linhas"));
            if (tipo != ETipoValorJson::Objeto)
                return Recusar(Onde() + QStringLiteral("não é um objeto"));
            FValoresLinha = 0;
            FCampo.clear();
        }
        if (++FValoresLinha > VALORES_MAXIMOS_POR_LINHA)
            return Recusar(Onde() +
                           QStringLiteral("mais de %1 valores").arg(VALORES_MAXIMOS_POR_LINHA));
        if (nivel != 3 || !texto)
            return true;
        for (const TLimiteTexto& limite : LIMITES_TEXTO_LINHA) {
            if (limite.Campo == FCampo && CaracteresUtf16(*texto) > limite.Maximo)
                return Recusar(Onde() + QStringLiteral("o campo \"%1\" tem mais de %2 caracteres")
                                            .arg(QString::fromStdString(FCampo),
                                                 FormatarValor(double(limite.Maximo), 0)));
        }
        return true;
    }

    QString Onde() const { return QStringLiteral("linha %1: ").arg(FLinha); }

    bool Recusar(const QString& defeito) {
        FDefeito = defeito;
        return false;
    }

    bool FListaDeLinhas = false; // o membro da raiz que está sendo lido é "linhas"
    bool FEmLinhas = false;      // dentro da lista de linhas
    size_t FLinha = 0;           // a linha lida agora, contando de 1
    int FValoresLinha = 0;
    int FValoresFora = 0;
    std::string FCampo; // o campo da linha lido agora
    QString FDefeito;
};

} // namespace

TJsonOrcamento LerJsonOrcamento(const QByteArray& texto) {
    TJsonOrcamento lido;
    TVigiaOrcamento vigia;
    switch (LerJsonLimitado(texto, lido.Raiz, &vigia)) {
    case EResultadoJson::Lido:
        break;
    case EResultadoJson::Recusado:
        lido.Defeito = vigia.Defeito();
        break;
    case EResultadoJson::Invalido:
    case EResultadoJson::FundoDemais:
        lido.Invalido = true;
        break;
    }
    return lido;
}

} // namespace velquin
