/*
 * Writes and replays the journal of line edits that follows a full copy of the budget. Replay
 * compares the header with the expected mark, then reads one record per line break and applies it
 * to the budget before reading the next. Writer and reader must agree on the exact header bytes
 * and on the key names.
 */
#include "orcamento/diario_autossalvo.h"

#include "orcamento/arquivo_orcamento.h"
#include "orcamento/limites_arquivo_orcamento.h"

#include <string>

namespace velquin {

namespace {

// No indentation keeps the JSON on one line, which the journal needs because a line break ends a
// record. Invalid UTF-8 is replaced instead of throwing.
std::string Dump(const Json& valor) {
    return valor.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Um registro lido e conferido inteiro antes de entrar: posições dentro do orçamento, uma por
// linha, cada linha com as conferências do arquivo.
bool LerRegistro(const QByteArray& texto, const TOrcamento& orcamento,
                 std::vector<std::pair<size_t, TLinhaOrcamento>>& trocas, QDateTime& momento) {
    // On false "trocas" may already hold some lines, so the caller must discard it.
    const TJsonOrcamento lido = LerJsonOrcamento(texto);
    const Json& raiz = lido.Raiz;
    if (lido.Invalido || !lido.Defeito.isEmpty() || !raiz.is_object())
        return false;
    const auto posicoes = raiz.find("posicoes");
    const auto linhas = raiz.find("linhas");
    if (posicoes == raiz.end() || linhas == raiz.end() || !posicoes->is_array() ||
        !linhas->is_array() || posicoes->size() != linhas->size())
        return false;
    for (size_t i = 0; i < linhas->size(); ++i) {
        const Json& posicao = (*posicoes)[i];
        // Negative or fractional positions fail the unsigned test, and one equal to the line count
        // is already out of range.
        if (!posicao.is_number_unsigned() || posicao.get<uint64_t>() >= orcamento.Linhas.size())
            return false;
        TLinhaOrcamento linha;
        QString motivo;
        if (!InterpretarLinhaOrcamento((*linhas)[i], i + 1, linha, motivo))
            return false;
        trocas.emplace_back(size_t(posicao.get<uint64_t>()), std::move(linha));
    }
    // The moment is optional: without it, or with an unreadable one, the record still counts.
    const auto alterado = raiz.find("alterado_em");
    if (alterado != raiz.end() && alterado->is_string())
        momento = QDateTime::fromString(QString::fromStdString(alterado->get<std::string>()),
                                        Qt::ISODate);
    return true;
}

} // namespace

QByteArray CabecalhoDiario(const QString& marca) {
    return QByteArray::fromStdString(Dump(Json{{"diario_de", marca.toStdString()}})) + '\n';
}

QByteArray RegistroDiario(const TOrcamento& orcamento, const std::vector<size_t>& posicoes,
                          const QDateTime& momento) {
    QByteArray texto = "{\"alterado_em\":";
    texto += QByteArray::fromStdString(Dump(momento.toString(Qt::ISODate).toStdString()));
    texto += ",\"posicoes\":[";
    for (size_t i = 0; i < posicoes.size(); ++i) {
        if (i > 0)
            texto += ',';
        texto += QByteArray::number(qulonglong(posicoes[i]));
    }
    texto += "],\"linhas\":[";
    // Lines follow the order of "posicoes", since the reader pairs the two arrays by index. Each
    // position must exist in the budget; none is checked here.
    for (size_t i = 0; i < posicoes.size(); ++i)
        AcrescentarLinhaOrcamento(texto, i > 0 ? "," : "", orcamento.Linhas[posicoes[i]]);
    texto += "]}\n";
    return texto;
}

TDiarioAplicado AplicarDiario(const QByteArray& diario, const QString& marca,
                              TOrcamento& orcamento) {
    TDiarioAplicado aplicado;
    qsizetype fim = diario.indexOf('\n');
    // The comparison includes the line break, so a header cut short does not match.
    if (fim < 0 || diario.left(fim + 1) != CabecalhoDiario(marca))
        return aplicado;
    for (qsizetype inicio = fim + 1; (fim = diario.indexOf('\n', inicio)) >= 0; inicio = fim + 1) {
        std::vector<std::pair<size_t, TLinhaOrcamento>> trocas;
        QDateTime momento;
        // Stops instead of skipping: later records were written over the result of this one.
        if (!LerRegistro(diario.mid(inicio, fim - inicio), orcamento, trocas, momento))
            break;
        for (auto& [posicao, linha] : trocas)
            orcamento.Linhas[posicao] = std::move(linha);
        ++aplicado.Registros;
        if (momento.isValid())
            aplicado.AlteradoEm = momento;
    }
    return aplicado;
}

} // namespace velquin
