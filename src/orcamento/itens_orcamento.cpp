#include "orcamento/itens_orcamento.h"

#include "domain/codigos.h"
#include "domain/leitores_json.h"
#include "orcamento/colunas_orcamento.h"

#include <limits>
#include <set>

namespace velquin {

QString NormalizarCodigo(const QString& texto) {
    const QString aparado = texto.trimmed();
    if (aparado.isEmpty())
        return {};
    long long valor = 0;
    for (const QChar c : aparado) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
        valor = valor * 10 + (c.unicode() - '0');
        if (valor > std::numeric_limits<int>::max())
            return {};
    }
    if (valor == 0)
        return {};
    return QString::number(valor);
}

namespace {

// Sem acentos e sem caixa: "Composição", "COMPOSICAO" e "composicao" são o mesmo tipo. Os
// acentos saem como as marcas que a decomposição separa da letra.
QString SemAcentos(const QString& texto) {
    QString t;
    for (const QChar c : texto.trimmed().normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            t += c.toLower();
    return t;
}

} // namespace

QString TipoItemDeTexto(const QString& texto) {
    // Os textos que a grade e a cópia escrevem (colunas_orcamento.h), ou a inicial deles.
    static const QString insumo = SemAcentos(ROTULO_INSUMO);
    static const QString composicao = SemAcentos(ROTULO_COMPOSICAO);
    const QString t = SemAcentos(texto);
    if (t == insumo || t == insumo.left(1))
        return TIPO_INSUMO;
    if (t == composicao || t == composicao.left(1))
        return TIPO_COMPOSICAO;
    return {};
}

std::optional<TLinhaOrcamento> LinhaDeItemGrade(const QString& tipo, const Json& objeto) {
    const QString tipoItem = TipoItemDeTexto(tipo);
    const QString codigo = NormalizarCodigo(LerTexto(objeto, "codigo"));
    if (tipoItem.isEmpty() || codigo.isEmpty())
        return std::nullopt;
    TLinhaOrcamento linha;
    linha.TipoItem = tipoItem;
    linha.Codigo = codigo;
    // Insumos trazem "nome"; composições, "descricao" (nas pesquisas e nos favoritos).
    linha.Descricao = LerTexto(objeto, "nome");
    if (linha.Descricao.isEmpty())
        linha.Descricao = LerTexto(objeto, "descricao");
    linha.Unidade = LerTexto(objeto, "unidade");
    return linha;
}

std::vector<TItemCatalogo> ItensDistintos(const std::vector<TLinhaOrcamento>& linhas) {
    std::vector<TItemCatalogo> itens;
    std::set<TItemCatalogo> vistos;
    for (const TLinhaOrcamento& linha : linhas) {
        // Os itens próprios não estão no catálogo: o preço deles é o do escritório (ou, numa
        // composição própria, o dos seus itens).
        if (linha.TipoItem != TIPO_INSUMO && linha.TipoItem != TIPO_COMPOSICAO)
            continue;
        TItemCatalogo item{linha.TipoItem, linha.Codigo};
        if (vistos.insert(item).second)
            itens.push_back(std::move(item));
    }
    return itens;
}

} // namespace velquin
