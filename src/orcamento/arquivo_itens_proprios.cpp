/*
 * Converts own items and own compositions between memory and JSON, and reads and writes the
 * library file that holds them. Reading goes from the file to its bytes, then the format check,
 * then the items and last the compositions, which are validated against the items just read. Each
 * reading step returns false with a reason, and the outer levels add the position and the file
 * name to it. Results are built in local variables and moved to the caller only at the end, so a
 * failed read leaves the caller's data as it was.
 */
#include "orcamento/arquivo_itens_proprios.h"

#include "domain/codigos.h"
#include "domain/dinheiro.h"
#include "domain/gravacao_atomica.h"
#include "orcamento/composicoes_proprias.h"
#include "orcamento/itens_proprios.h"
#include "orcamento/leitura_limitada.h"
#include "orcamento/limites_arquivo_orcamento.h"

#include <QFileInfo>
#include <set>

namespace velquin {

namespace {

// Written to the file and compared on reading, so changing either text makes existing files fail
// with an unknown source.
const char* const FONTE_COTACAO = "COTACAO";
const char* const FONTE_PROPRIO = "PROPRIO";

std::string Utf8(const QString& texto) {
    return texto.toStdString();
}

// Texto de um membro; ausente vale vazio só quando "opcional".
bool LerTexto(const Json& objeto, const char* nome, bool opcional, QString& texto) {
    // An absent member is told apart from a wrong one: the first is accepted when "opcional", the
    // second is refused either way.
    const auto it = objeto.find(nome);
    if (it == objeto.end()) {
        texto.clear();
        return opcional;
    }
    // A null member counts as present, so it fails here even when the text is optional.
    if (!it->is_string())
        return false;
    texto = QString::fromStdString(it->get<std::string>());
    return true;
}

// Takes the object by value and hands it back, so callers move theirs in and use the result. A
// regime without a price is written as null instead of being left out.
Json PrecosParaJson(Json j, const TPrecosItem& precos) {
    const auto& regimes = Regimes();
    for (size_t r = 0; r < precos.size(); ++r)
        j[Utf8(regimes.at(qsizetype(r)).CampoPreco)] =
            precos[r] ? PrecoParaJson(*precos[r]) : Json();
    return j;
}

// Absent and null both mean no price and leave the slot untouched, so "precos" has to arrive
// empty. On failure the prices before the bad one are already filled in, and the callers discard
// the item.
bool LerPrecos(const Json& j, TPrecosItem& precos, QString& motivo) {
    const auto& regimes = Regimes();
    for (size_t r = 0; r < precos.size(); ++r) {
        // Kept in a variable because the search uses a pointer into its bytes.
        const QByteArray campo = regimes.at(qsizetype(r)).CampoPreco.toUtf8();
        const auto it = j.find(campo.constData());
        if (it == j.end() || it->is_null())
            continue;
        TPreco preco;
        if (!LerPrecoJson(*it, preco)) {
            motivo = QStringLiteral("preço inválido em \"%1\"").arg(QString::fromUtf8(campo));
            return false;
        }
        precos[r] = preco;
    }
    return true;
}

// Checks the shape first, then the source, then the prices, and leaves the rules between fields to
// ValidarItemProprio, which needs them all filled in. On failure "item" may be half filled.
bool LerItem(const Json& j, TItemProprio& item, QString& motivo) {
    if (!j.is_object()) {
        motivo = QStringLiteral("não é um objeto");
        return false;
    }
    QString fonte;
    // The chain stops at the first bad field. Supplier, date and document are optional because
    // ItensPropriosParaJson writes them only for a quotation.
    if (!LerTexto(j, "codigo", false, item.Codigo) ||
        !LerTexto(j, "descricao", false, item.Descricao) ||
        !LerTexto(j, "unidade", false, item.Unidade) || !LerTexto(j, "fonte", false, fonte) ||
        !LerTexto(j, "fornecedor", true, item.Fornecedor) ||
        !LerTexto(j, "data_cotacao", true, item.DataCotacao) ||
        !LerTexto(j, "documento", true, item.Documento)) {
        motivo = QStringLiteral("um campo falta ou não é um texto");
        return false;
    }
    if (fonte == QLatin1String(FONTE_COTACAO))
        item.Fonte = EFonteItemProprio::Cotacao;
    else if (fonte == QLatin1String(FONTE_PROPRIO))
        item.Fonte = EFonteItemProprio::Proprio;
    else {
        // The text comes from the file, so it is cut to 20 characters to keep the message short.
        motivo = QStringLiteral("fonte desconhecida \"%1\"").arg(fonte.left(20));
        return false;
    }
    if (!LerPrecos(j, item.Precos, motivo))
        return false;
    return ValidarItemProprio(item, motivo);
}

// "proprios" must be the complete list of own items from the same document, since the final
// validation receives it.
bool LerComposicao(const Json& j, const std::vector<TItemProprio>& proprios,
                   TComposicaoPropria& composicao, QString& motivo) {
    if (!j.is_object()) {
        motivo = QStringLiteral("não é um objeto");
        return false;
    }
    if (!LerTexto(j, "codigo", false, composicao.Codigo) ||
        !LerTexto(j, "descricao", false, composicao.Descricao) ||
        !LerTexto(j, "unidade", false, composicao.Unidade)) {
        motivo = QStringLiteral("um campo falta ou não é um texto");
        return false;
    }
    const auto itens = j.find("itens");
    // The size is tested before the loop, so an oversized list is refused without converting any
    // item. The message spells the limit out in words, so it has to change together with the
    // constant.
    if (itens == j.end() || !itens->is_array() || itens->size() > MAXIMO_ITENS_COMPOSICAO_PROPRIA) {
        motivo = QStringLiteral("os itens não são uma lista de até 500");
        return false;
    }
    for (const Json& i : *itens) {
        TItemComposicaoPropria item;
        // Type and code are mandatory; description and unit may be missing and are then left
        // empty.
        if (!i.is_object() || !LerTexto(i, "tipo", false, item.Tipo) ||
            !LerTexto(i, "codigo", false, item.Codigo) ||
            !LerTexto(i, "descricao", true, item.Descricao) ||
            !LerTexto(i, "unidade", true, item.Unidade)) {
            motivo = QStringLiteral("um item não tem tipo e código");
            return false;
        }
        const auto coeficiente = i.find("coeficiente");
        if (coeficiente == i.end() || !LerDecimalJson(*coeficiente, CASAS_COEFICIENTE,
                                                      COEFICIENTE_MAXIMO, item.Coeficiente)) {
            motivo = QStringLiteral("coeficiente inválido no item %1").arg(item.Codigo.left(20));
            return false;
        }
        // An item of type TIPO_PROPRIO is written without price members, and their absence passes
        // here with the prices left empty.
        if (!LerPrecos(i, item.Precos, motivo))
            return false;
        composicao.Itens.push_back(std::move(item));
    }
    return ValidarComposicaoPropria(composicao, proprios, motivo);
}

} // namespace

Json ItensPropriosParaJson(const std::vector<TItemProprio>& itens) {
    Json lista = Json::array();
    for (const TItemProprio& item : itens) {
        Json j = Json::object();
        j["codigo"] = Utf8(item.Codigo);
        j["descricao"] = Utf8(item.Descricao);
        j["unidade"] = Utf8(item.Unidade);
        // The object is moved into the call and replaced by the returned one; until that
        // assignment ends, "j" must not be read.
        j = PrecosParaJson(std::move(j), item.Precos);
        const bool cotacao = item.Fonte == EFonteItemProprio::Cotacao;
        j["fonte"] = cotacao ? FONTE_COTACAO : FONTE_PROPRIO;
        // For any other source these three are not written, even if they hold text in memory.
        if (cotacao) {
            j["fornecedor"] = Utf8(item.Fornecedor);
            j["data_cotacao"] = Utf8(item.DataCotacao);
            j["documento"] = Utf8(item.Documento);
        }
        lista.push_back(std::move(j));
    }
    return lista;
}

// An empty list is valid and empties "itens". Any defect refuses the whole list: no item is
// skipped.
bool LerItensPropriosJson(const Json& lista, std::vector<TItemProprio>& itens, QString& motivo) {
    if (!lista.is_array()) {
        motivo = QStringLiteral("os itens próprios não são uma lista");
        return false;
    }
    if (lista.size() > MAXIMO_ITENS_PROPRIOS) {
        motivo = QStringLiteral("mais de 10.000 itens próprios");
        return false;
    }
    std::vector<TItemProprio> lidos;
    lidos.reserve(lista.size());
    // Codes are compared exactly as read, including upper and lower case.
    std::set<QString> codigos;
    for (size_t i = 0; i < lista.size(); ++i) {
        TItemProprio item;
        QString defeito;
        if (!LerItem(lista[i], item, defeito)) {
            // Positions in messages start at 1, so a defect in lista[0] is reported as: item
            // próprio 1.
            motivo = QStringLiteral("item próprio %1: %2").arg(i + 1).arg(defeito);
            return false;
        }
        // The insertion fails when the code is already in the set. If the third item repeats
        // P-0001, the reason is: item próprio 3: o código P-0001 se repete.
        if (!codigos.insert(item.Codigo).second) {
            motivo = QStringLiteral("item próprio %1: o código %2 se repete")
                         .arg(i + 1)
                         .arg(item.Codigo);
            return false;
        }
        lidos.push_back(std::move(item));
    }
    itens = std::move(lidos);
    return true;
}

Json ComposicoesPropriasParaJson(const std::vector<TComposicaoPropria>& composicoes) {
    Json lista = Json::array();
    for (const TComposicaoPropria& c : composicoes) {
        Json itens = Json::array();
        for (const TItemComposicaoPropria& item : c.Itens) {
            Json i = Json::object();
            i["tipo"] = Utf8(item.Tipo);
            i["codigo"] = Utf8(item.Codigo);
            i["descricao"] = Utf8(item.Descricao);
            i["unidade"] = Utf8(item.Unidade);
            i["coeficiente"] = DecimalParaJson(item.Coeficiente, CASAS_COEFICIENTE);
            // An own item goes out without prices; the others carry the prices stored in the
            // composition itself.
            itens.push_back(item.Tipo == TIPO_PROPRIO ? std::move(i)
                                                      : PrecosParaJson(std::move(i), item.Precos));
        }
        Json j = Json::object();
        j["codigo"] = Utf8(c.Codigo);
        j["descricao"] = Utf8(c.Descricao);
        j["unidade"] = Utf8(c.Unidade);
        j["itens"] = std::move(itens);
        lista.push_back(std::move(j));
    }
    return lista;
}

// Works like LerItensPropriosJson, with "proprios" passed on to each composition. Read the items
// first, because validation against an incomplete list would not see them all.
bool LerComposicoesPropriasJson(const Json& lista, const std::vector<TItemProprio>& proprios,
                                std::vector<TComposicaoPropria>& composicoes, QString& motivo) {
    if (!lista.is_array() || lista.size() > MAXIMO_ITENS_PROPRIOS) {
        motivo = QStringLiteral("as composições próprias não são uma lista de até 10.000");
        return false;
    }
    std::vector<TComposicaoPropria> lidas;
    std::set<QString> codigos;
    for (size_t i = 0; i < lista.size(); ++i) {
        TComposicaoPropria c;
        QString defeito;
        if (!LerComposicao(lista[i], proprios, c, defeito)) {
            motivo = QStringLiteral("composição própria %1: %2").arg(i + 1).arg(defeito);
            return false;
        }
        // Only the codes of compositions are compared with each other here; the codes of own items
        // are not in this set.
        if (!codigos.insert(c.Codigo).second) {
            motivo = QStringLiteral("composição própria %1: o código %2 se repete")
                         .arg(i + 1)
                         .arg(c.Codigo);
            return false;
        }
        lidas.push_back(std::move(c));
    }
    composicoes = std::move(lidas);
    return true;
}

QByteArray EscreverBiblioteca(const TBibliotecaPropria& biblioteca) {
    Json raiz = Json::object();
    raiz["formato"] = Utf8(FORMATO_BIBLIOTECA);
    raiz["versao"] = VERSAO_FORMATO_BIBLIOTECA;
    raiz["programa"] = "Velquin Consulta " VELQUIN_VERSAO;
    raiz["itens_proprios"] = ItensPropriosParaJson(biblioteca.Itens);
    // Left out when empty, which InterpretarBiblioteca reads back as no compositions.
    if (!biblioteca.Composicoes.empty())
        raiz["composicoes_proprias"] = ComposicoesPropriasParaJson(biblioteca.Composicoes);
    // Indented by one space per level. With "replace", a byte sequence that is not valid UTF-8
    // becomes a replacement character, whereas the library's default mode would throw in the
    // middle of a save.
    return QByteArray::fromStdString(raiz.dump(1, ' ', false, Json::error_handler_t::replace) +
                                     "\n");
}

// Returns true only after the format, the items and the compositions have all passed; until then
// "biblioteca" is not touched.
bool InterpretarBiblioteca(const QByteArray& bytes, const QString& nome,
                           TBibliotecaPropria& biblioteca, QString& mensagem) {
    mensagem.clear();
    const QString naoE = QStringLiteral("O arquivo %1 não é uma biblioteca de itens próprios do "
                                        "Velquin Consulta.")
                             .arg(nome);
    // Sets the message and returns false, so that each defect below can be reported and returned
    // in one statement.
    const auto danificado = [&](const QString& motivo) {
        mensagem = MensagemArquivoDanificado(nome, motivo);
        return false;
    };
    const QByteArray corpo = SemMarcaUtf8(bytes);
    // Os limites param a leitura ali, como no orçamento: o que veio antes (formato e versão)
    // ainda decide entre "não é biblioteca", "versão mais nova" e "danificado".
    const TJsonOrcamento leitura = LerJsonBiblioteca(corpo);
    const Json& raiz = leitura.Raiz;
    // This check fills in "mensagem" itself, so its failure returns directly and does not go
    // through "danificado".
    if (!ConferirFormatoArquivo(raiz, leitura.Invalido, leitura.Defeito,
                                {FORMATO_BIBLIOTECA, VERSAO_FORMATO_BIBLIOTECA, naoE,
                                 corpo.left(512).contains(FORMATO_BIBLIOTECA.toUtf8())},
                                nome, mensagem))
        return false;
    // Mandatory even when the library has no items: the writer always puts the list there,
    // possibly empty, so its absence counts as damage.
    const auto lista = raiz.find("itens_proprios");
    if (lista == raiz.end())
        return danificado(QStringLiteral("sem o campo \"itens_proprios\""));
    QString motivo;
    TBibliotecaPropria lida;
    if (!LerItensPropriosJson(*lista, lida.Itens, motivo))
        return danificado(motivo);
    // Comes after the items because it reads against lida.Itens, the list from this same file and
    // not the one in "biblioteca".
    if (const auto c = raiz.find("composicoes_proprias"); c != raiz.end())
        if (!LerComposicoesPropriasJson(*c, lida.Itens, lida.Composicoes, motivo))
            return danificado(motivo);
    biblioteca = std::move(lida);
    return true;
}

bool LerArquivoBiblioteca(const QString& caminho, TBibliotecaPropria& biblioteca,
                          QString& mensagem) {
    // Messages show the file name without its folder.
    const QString nome = QFileInfo(caminho).fileName();
    QByteArray bytes;
    // The limit in the message is written by hand and has to match the constant, 16 * 1024 * 1024
    // bytes.
    if (!LerArquivoLimitado(caminho, TAMANHO_MAXIMO_ARQUIVO_BIBLIOTECA,
                            QStringLiteral("O arquivo %1 é grande demais para ser uma biblioteca "
                                           "de itens próprios (mais de 16 MB).")
                                .arg(nome),
                            bytes, mensagem))
        return false;
    return InterpretarBiblioteca(bytes, nome, biblioteca, mensagem);
}

bool GravarArquivoBiblioteca(const QString& caminho, const TBibliotecaPropria& biblioteca,
                             QString& mensagem) {
    mensagem.clear();
    QString motivo;
    // The whole text is built in memory before the write starts. The reason received here stays
    // out of the user's message, which is made from the path alone.
    if (GravarArquivoAtomico(caminho, EscreverBiblioteca(biblioteca), motivo))
        return true;
    mensagem = MensagemFalhaGravacao(caminho);
    return false;
}

} // namespace velquin
