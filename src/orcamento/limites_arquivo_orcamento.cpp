#include "orcamento/limites_arquivo_orcamento.h"

#include "domain/dinheiro.h"
#include "domain/json_limitado.h"
#include "orcamento/composicoes_proprias.h"
#include "orcamento/expressao_quantidade.h"
#include "orcamento/itens_proprios.h"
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

// Caracteres demais num campo de texto de linha (ou de item próprio): o defeito, ou vazio.
QString TextoDemais(const std::string& campo, const std::string& texto) {
    for (const TLimiteTexto& limite : LIMITES_TEXTO_LINHA) {
        // Um byte UTF-8 nunca conta mais de um caractere UTF-16: o texto curto nem é contado.
        if (limite.Campo == campo && qsizetype(texto.size()) > limite.Maximo &&
            CaracteresUtf16(texto) > limite.Maximo)
            return QStringLiteral("o campo \"%1\" tem mais de %2 caracteres")
                .arg(QString::fromStdString(campo), FormatarValor(double(limite.Maximo), 0));
    }
    return {};
}

// As listas da raiz que têm limites próprios; o resto conta nos valores fora das linhas.
enum class ELista { Nenhuma, Linhas, ItensProprios, ComposicoesProprias };

ELista ListaDoMembro(const std::string& chave, bool comLinhas) {
    if (comLinhas && chave == "linhas")
        return ELista::Linhas;
    if (chave == "itens_proprios")
        return ELista::ItensProprios;
    if (chave == "composicoes_proprias")
        return ELista::ComposicoesProprias;
    return ELista::Nenhuma;
}

// Segue a posição da leitura: o membro da raiz, o elemento da lista e o campo dentro dele.
// Níveis: 1 é um membro da raiz, 2 uma linha (ou item ou composição própria), 3 um campo dela;
// numa composição própria, 4 é um item dela e 5 um campo desse item.
// Sem "comLinhas" (a biblioteca), "linhas" não é lista com limites: conta como o resto.
class TVigiaOrcamento : public IVigiaJson {
public:
    explicit TVigiaOrcamento(bool comLinhas) : FComLinhas(comLinhas) {}

    bool Chave(int nivel, const std::string& chave) override {
        if (nivel == 1) {
            FEm = ELista::Nenhuma;
            FMembro = ListaDoMembro(chave, FComLinhas);
        } else if (nivel == 3 && FEm != ELista::Nenhuma) {
            FCampo = chave;
        } else if (nivel == 5 && FEm == ELista::ComposicoesProprias) {
            FCampoItem = chave;
        }
        return true;
    }

    bool Valor(int nivel, ETipoValorJson tipo, const std::string* texto) override {
        if (FEm == ELista::Linhas && nivel >= 2)
            return ValorDeLinha(nivel, tipo, texto);
        if (FEm == ELista::ItensProprios && nivel >= 2)
            return ValorDeItemProprio(nivel, tipo, texto);
        if (FEm == ELista::ComposicoesProprias && nivel >= 2)
            return ValorDeComposicao(nivel, tipo, texto);
        if (nivel == 1 && FMembro != ELista::Nenhuma && tipo == ETipoValorJson::Lista)
            FEm = FMembro;
        if (++FValoresFora > VALORES_MAXIMOS_FORA_DAS_LINHAS)
            return Recusar(QStringLiteral("mais de %1 valores fora %2")
                               .arg(VALORES_MAXIMOS_FORA_DAS_LINHAS)
                               .arg(FComLinhas ? QStringLiteral("das linhas")
                                               : QStringLiteral("dos itens próprios")));
        return true;
    }

    const QString& Defeito() const { return FDefeito; }

private:
    // Conta um valor do elemento e, no campo "campo", confere o texto; "onde" diz qual é o
    // elemento e só é montado numa recusa (roda a cada valor das 100 000 linhas).
    template <typename FOnde>
    bool Contar(int& valores, const std::string* campo, const std::string* texto, FOnde onde) {
        if (++valores > VALORES_MAXIMOS_POR_LINHA)
            return Recusar(onde() +
                           QStringLiteral("mais de %1 valores").arg(VALORES_MAXIMOS_POR_LINHA));
        if (!campo || !texto)
            return true;
        const QString defeito = TextoDemais(*campo, *texto);
        return defeito.isEmpty() || Recusar(onde() + defeito);
    }

    bool ValorDeLinha(int nivel, ETipoValorJson tipo, const std::string* texto) {
        if (nivel == 2) {
            if (++FLinha > MAXIMO_LINHAS_ORCAMENTO)
                return Recusar(QStringLiteral("mais de 100.000 linhas"));
            if (tipo != ETipoValorJson::Objeto)
                return Recusar(Onde() + QStringLiteral("não é um objeto"));
            FValoresLinha = 0;
            FCampo.clear();
        }
        return Contar(FValoresLinha, nivel == 3 ? &FCampo : nullptr, texto,
                      [this] { return Onde(); });
    }

    bool ValorDeItemProprio(int nivel, ETipoValorJson tipo, const std::string* texto) {
        const auto onde = [this] { return QStringLiteral("item próprio %1: ").arg(FItem); };
        if (nivel == 2) {
            if (++FItem > MAXIMO_ITENS_PROPRIOS)
                return Recusar(QStringLiteral("mais de %1 itens próprios")
                                   .arg(FormatarValor(double(MAXIMO_ITENS_PROPRIOS), 0)));
            if (tipo != ETipoValorJson::Objeto)
                return Recusar(onde() + QStringLiteral("não é um objeto"));
            FValoresLinha = 0;
            FCampo.clear();
        }
        return Contar(FValoresLinha, nivel == 3 ? &FCampo : nullptr, texto, onde);
    }

    // A composição conta os seus campos; cada item de "itens" conta os dele.
    bool ValorDeComposicao(int nivel, ETipoValorJson tipo, const std::string* texto) {
        const auto onde = [this] {
            return QStringLiteral("composição própria %1: ").arg(FComposicao);
        };
        if (nivel == 2) {
            if (++FComposicao > MAXIMO_ITENS_PROPRIOS)
                return Recusar(QStringLiteral("mais de %1 composições próprias")
                                   .arg(FormatarValor(double(MAXIMO_ITENS_PROPRIOS), 0)));
            if (tipo != ETipoValorJson::Objeto)
                return Recusar(onde() + QStringLiteral("não é um objeto"));
            FValoresLinha = 0;
            FItensComposicao = 0;
            FCampo.clear();
        }
        if (nivel <= 3 || FCampo != "itens")
            return Contar(FValoresLinha, nivel == 3 ? &FCampo : nullptr, texto, onde);
        if (nivel == 4) {
            if (++FItensComposicao > MAXIMO_ITENS_COMPOSICAO_PROPRIA)
                return Recusar(
                    onde() +
                    QStringLiteral("mais de %1 itens").arg(MAXIMO_ITENS_COMPOSICAO_PROPRIA));
            if (++FItensEmComposicoes > MAXIMO_ITENS_EM_COMPOSICOES_PROPRIAS)
                return Recusar(
                    QStringLiteral("mais de %1 itens nas composições próprias")
                        .arg(FormatarValor(double(MAXIMO_ITENS_EM_COMPOSICOES_PROPRIAS), 0)));
            FValoresItem = 0;
            FCampoItem.clear();
        }
        return Contar(FValoresItem, nivel == 5 ? &FCampoItem : nullptr, texto,
                      [&] { return onde() + QStringLiteral("item %1: ").arg(FItensComposicao); });
    }

    QString Onde() const { return QStringLiteral("linha %1: ").arg(FLinha); }

    bool Recusar(const QString& defeito) {
        FDefeito = defeito;
        return false;
    }

    bool FComLinhas;
    ELista FMembro = ELista::Nenhuma; // a lista com limites próprios que o membro lido seria
    ELista FEm = ELista::Nenhuma;     // dentro dessa lista
    size_t FLinha = 0;                // a linha lida agora, contando de 1
    size_t FItem = 0;                 // o item próprio lido agora, contando de 1
    size_t FComposicao = 0;           // a composição própria lida agora, contando de 1
    size_t FItensComposicao = 0;      // os itens da composição própria lida agora
    size_t FItensEmComposicoes = 0;   // os de todas
    int FValoresLinha = 0;            // da linha, do item próprio ou da composição sem os itens
    int FValoresItem = 0;             // do item da composição própria
    int FValoresFora = 0;
    std::string FCampo;     // o campo da linha (ou do item, ou da composição) lido agora
    std::string FCampoItem; // o campo do item da composição lido agora
    QString FDefeito;
};

} // namespace

static TJsonOrcamento LerJsonVigiado(const QByteArray& texto, bool comLinhas) {
    TJsonOrcamento lido;
    TVigiaOrcamento vigia(comLinhas);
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

TJsonOrcamento LerJsonOrcamento(const QByteArray& texto) {
    return LerJsonVigiado(texto, true);
}

TJsonOrcamento LerJsonBiblioteca(const QByteArray& texto) {
    return LerJsonVigiado(texto, false);
}

} // namespace velquin
