#include "domain/colunas_resultado.h"

#include "domain/codigos.h"
#include "domain/dinheiro.h"
#include "domain/leitores_json.h"
#include "domain/referencias.h"

namespace velquin {

namespace {

using namespace Qt::StringLiterals;

// Leitura do valor de uma coluna: como a grade o mostra e como a planilha o recebe.
struct TLeitura {
    EFormatoColuna Formato = EFormatoColuna::Texto;
    LeituraTexto Texto;
    LeituraPlanilha Planilha;
};

// Coluna de texto: a planilha recebe o que a grade mostra.
TLeitura ComoNaGrade(const LeituraTexto& texto) {
    return {EFormatoColuna::Texto, texto, [texto](const Json& item, const TRegime& regime) {
                return TValorPlanilha{texto(item, regime), false, 0};
            }};
}

// O campo como texto, como veio.
TLeitura Membro(const char* nome) {
    return ComoNaGrade([nome](const Json& item, const TRegime&) { return LerTexto(item, nome); });
}

TValorPlanilha Dinheiro(const Json& item, const char* campo) {
    TValorPlanilha valor{PrecoCsv(item, campo), false, 0};
    valor.EhNumero = TentarLerNumero(item, campo, valor.Numero);
    return valor;
}

// Preço do regime em que a grade é lida.
TLeitura PrecoDoRegime() {
    return {EFormatoColuna::Dinheiro, &PrecoNoRegime, [](const Json& item, const TRegime& regime) {
                return Dinheiro(item, regime.CampoPreco.toLatin1().constData());
            }};
}

// Preço de um campo fixo (os favoritos vêm no regime pedido, em "preco").
TLeitura PrecoDoCampo(const char* nome) {
    return {EFormatoColuna::Dinheiro,
            [nome](const Json& item, const TRegime&) { return FormatarPreco(item, nome); },
            [nome](const Json& item, const TRegime&) { return Dinheiro(item, nome); }};
}

// Percentual de mão de obra do regime, sem formato; o regime sem esse campo mostra "-".
TLeitura MaoDeObra() {
    return {EFormatoColuna::Decimal,
            [](const Json& item, const TRegime& regime) {
                if (regime.CampoMaoObra.isEmpty())
                    return u"-"_s;
                return LerTexto(item, regime.CampoMaoObra.toLatin1().constData());
            },
            [](const Json& item, const TRegime& regime) {
                if (regime.CampoMaoObra.isEmpty())
                    return TValorPlanilha{};
                const QByteArray campo = regime.CampoMaoObra.toLatin1();
                TValorPlanilha valor{DecimalCsv(item, campo.constData()), false, 0};
                valor.EhNumero = TentarLerNumero(item, campo.constData(), valor.Numero);
                return valor;
            }};
}

// Forma de exibição da data de referência; "vazio" quando o item não a tem.
TLeitura MesDeReferencia(const QString& vazio = {}) {
    return ComoNaGrade([vazio](const Json& item, const TRegime&) {
        const QString data = LerTexto(item, "data_referencia");
        return data.isEmpty() ? vazio : FormatarReferencia(data);
    });
}

// "estado_id" dos favoritos: nulo ou ausente é um favorito sem estado.
bool SemEstado(const Json& item) {
    if (!item.is_object())
        return true;
    const auto membro = item.find("estado_id");
    return membro == item.end() || membro->is_null();
}

// Nome do estado do favorito; um id que não é número conta como 0, que não nomeia estado.
TLeitura EstadoDoFavorito() {
    return ComoNaGrade([](const Json& item, const TRegime&) {
        if (SemEstado(item))
            return u"Não definido"_s;
        int id = 0;
        if (!LerInteiro(item, "estado_id", id))
            id = 0;
        return NomeEstadoFavorito(id);
    });
}

// "estado_id" em decimal, para abrir o detalhe; vazio sem estado.
TLeitura IdDoEstado() {
    return ComoNaGrade([](const Json& item, const TRegime&) {
        if (SemEstado(item))
            return QString();
        int id = 0;
        return LerInteiro(item, "estado_id", id) ? QString::number(id)
                                                 : LerTexto(item, "estado_id");
    });
}

TLeitura Constante(const QString& texto) {
    return ComoNaGrade([texto](const Json&, const TRegime&) { return texto; });
}

TColunaResultado Coluna(EPapelColuna papel, const QString& titulo, int largura, TLeitura leitura,
                        const QString& tituloCopia, const QString& tituloPlanilha,
                        int larguraMinima = 0) {
    TColunaResultado coluna;
    coluna.Papel = papel;
    coluna.Titulo = titulo;
    coluna.Largura = largura;
    coluna.LarguraMinima = larguraMinima;
    coluna.Formato = leitura.Formato;
    coluna.TituloCopia = tituloCopia;
    coluna.TituloPlanilha = tituloPlanilha;
    coluna.Texto = std::move(leitura.Texto);
    coluna.Planilha = std::move(leitura.Planilha);
    return coluna;
}

// A coluna com os textos que precisa mostrar inteiros.
TColunaResultado ComTextos(TColunaResultado coluna, QStringList textos) {
    coluna.TextosMaisLargos = std::move(textos);
    return coluna;
}

// Campo da cópia que a grade não tem: insumos e composições colados na mesma planilha ficam
// nas mesmas colunas.
TColunaResultado SoNaCopia(const QString& tituloCopia) {
    return Coluna(EPapelColuna::Comum, {}, 0, Constante({}), tituloCopia, {});
}

// Preço e referência das duas grades de pesquisa, iguais nas duas.
TColunaResultado PrecoUnitarioDaPesquisa() {
    return ComTextos(Coluna(EPapelColuna::Preco, u"Preço unitário"_s, 125, PrecoDoRegime(),
                            u"Preço unitário"_s, u"Preço unitário (R$)"_s),
                     PrecosMaisLargos());
}

TColunaResultado ReferenciaDaPesquisa() {
    return ComTextos(Coluna(EPapelColuna::Referencia, u"Referência"_s, 110, MesDeReferencia(),
                            u"Referência"_s, u"Referência"_s),
                     MesesDeReferenciaMaisLargos());
}

// As colunas das duas grades de favoritos, que só diferem no campo da descrição.
std::vector<TColunaResultado> Favoritos(const char* campoDescricao) {
    using enum EPapelColuna;
    return {
        Coluna(Codigo, u"Código"_s, 90, Membro("codigo"), u"Código"_s, u"Código"_s),
        Coluna(Descricao, u"Descrição"_s, 300, Membro(campoDescricao), u"Descrição"_s,
               u"Descrição"_s, 150),
        Coluna(Unidade, u"Unidade"_s, 65, Membro("unidade"), u"Unidade"_s, u"Unidade"_s),
        ComTextos(Coluna(Preco, u"Preço"_s, 110, PrecoDoCampo("preco"), u"Preço"_s,
                         u"Preço unitário (R$)"_s),
                  PrecosMaisLargos()),
        ComTextos(Coluna(Comum, u"Estado"_s, 100, EstadoDoFavorito(), u"Estado"_s, u"Estado"_s),
                  EstadosDosFavoritosMaisLargos()),
        ComTextos(Coluna(Referencia, u"Referência"_s, 110, MesDeReferencia(u"Não definida"_s),
                         u"Referência"_s, u"Referência"_s),
                  MesesDeReferenciaMaisLargos() << u"Não definida"_s),
        Coluna(Estrela, u"★"_s, 35, Constante(u"★"_s), {}, {}),
        // Escondidas: o que a abertura do detalhe e a remoção leem da linha.
        Coluna(FavoritoId, u"Favorito ID"_s, 0, Membro("favorito_id"), {}, {}),
        Coluna(EstadoId, u"Estado ID"_s, 0, IdDoEstado(), {}, {}),
        Coluna(DataReferencia, u"Data referência"_s, 0, Membro("data_referencia"), {}, {}),
    };
}

} // namespace

TColunasResultado::TColunasResultado(std::vector<TColunaResultado> colunas, TFonteLarguras fonte)
    : FTodas(std::move(colunas)), FFonte(std::move(fonte)) {
    for (size_t i = 0; i < FTodas.size(); ++i)
        if (FTodas[i].NaGrade())
            FGrade.push_back(i);
}

int TColunasResultado::PosicaoNaGrade(EPapelColuna papel) const {
    for (int i = 0; i < ColunasDaGrade(); ++i)
        if (DaGrade(i).Papel == papel)
            return i;
    return -1;
}

int TColunasResultado::PosicaoElastica() const {
    for (int i = 0; i < ColunasDaGrade(); ++i)
        if (DaGrade(i).LarguraMinima > 0)
            return i;
    return -1;
}

std::vector<QString> TColunasResultado::CelulasDaGrade(const Json& dados,
                                                       const TRegime& regime) const {
    std::vector<QString> celulas;
    celulas.reserve(dados.size() * FGrade.size());
    for (const auto& item : dados)
        for (const size_t coluna : FGrade)
            celulas.push_back(FTodas[coluna].Texto(item, regime));
    return celulas;
}

TFormatoCopia TColunasResultado::FormatoCopia() const {
    TFormatoCopia formato;
    int posicaoNaGrade = 0;
    for (const auto& coluna : FTodas) {
        if (!coluna.TituloCopia.isEmpty()) {
            formato.Titulos << coluna.TituloCopia;
            formato.Campos.push_back(coluna.NaGrade() ? posicaoNaGrade : -1);
        }
        if (coluna.NaGrade())
            ++posicaoNaGrade;
    }
    return formato;
}

const TColunasResultado& ColunasInsumos() {
    using enum EPapelColuna;
    static const TColunasResultado colunas(
        {
            Coluna(Codigo, u"Código"_s, 85, Membro("codigo"), u"Código"_s, u"Código"_s),
            Coluna(Descricao, u"Descrição"_s, 380, Membro("nome"), u"Descrição"_s, u"Descrição"_s,
                   250),
            Coluna(Unidade, u"Unidade"_s, 75, Membro("unidade"), u"Unidade"_s, u"Unidade"_s),
            Coluna(Comum, u"Tipo"_s, 90, Membro("tipo"), u"Tipo/Grupo"_s, u"Tipo"_s),
            PrecoUnitarioDaPesquisa(),
            SoNaCopia(u"Mão de obra (%)"_s),
            ReferenciaDaPesquisa(),
        },
        // A grade de insumos tem fonte própria; as outras, a das janelas.
        TFonteLarguras{u"Segoe UI Semibold"_s, 0, 13, true});
    return colunas;
}

const TColunasResultado& ColunasComposicoes() {
    using enum EPapelColuna;
    static const TColunasResultado colunas({
        Coluna(Codigo, u"Código"_s, 85, Membro("codigo"), u"Código"_s, u"Código"_s),
        Coluna(Descricao, u"Descrição"_s, 380, Membro("descricao"), u"Descrição"_s, u"Descrição"_s,
               250),
        Coluna(Unidade, u"Unidade"_s, 75, Membro("unidade"), u"Unidade"_s, u"Unidade"_s),
        Coluna(Comum, u"Grupo"_s, 100, Membro("grupo"), u"Tipo/Grupo"_s, u"Grupo"_s),
        PrecoUnitarioDaPesquisa(),
        Coluna(Comum, u"M.O. (%)"_s, 90, MaoDeObra(), u"Mão de obra (%)"_s, u"M.O. (%)"_s),
        ReferenciaDaPesquisa(),
    });
    return colunas;
}

const TColunasResultado& ColunasFavoritos(const QString& tipo) {
    static const TColunasResultado insumos(Favoritos("nome"));
    static const TColunasResultado composicoes(Favoritos("descricao"));
    return tipo == QLatin1String("composicao") ? composicoes : insumos;
}

QStringList MesesDeReferenciaMaisLargos() {
    QStringList meses;
    for (int mes = 1; mes <= 12; ++mes)
        meses << FormatarReferencia(QStringLiteral("2025-%1-01").arg(mes, 2, 10, QLatin1Char('0')));
    return meses;
}

QStringList EstadosDosFavoritosMaisLargos() {
    QStringList estados;
    for (int id = 1; id <= 28; ++id)
        estados << NomeEstadoFavorito(id);
    // Sem estado e com um id que não nomeia estado algum.
    estados << u"Não definido"_s << NomeEstadoFavorito(0);
    return estados;
}

QStringList PrecosMaisLargos() {
    // Os dígitos da fonte podem ter larguras diferentes: os preços de sete dígitos com cada um.
    QStringList precos;
    for (int d = 0; d <= 9; ++d)
        precos << FormatarMoeda(d * 1111111.11 + (d == 0 ? 1000000 : 0));
    return precos;
}

const TRegime& RegimeDaGrade(const QString& codigo) {
    if (const TRegime* regime = RegimePorCodigo(codigo))
        return *regime;
    return *RegimePorCodigo(REGIME_SEM_ENCARGOS);
}

QString PrecoNoRegime(const Json& item, const TRegime& regime) {
    return FormatarPreco(item, regime.CampoPreco.toLatin1().constData());
}

QString PrecoCsv(const Json& item, const char* nome) {
    double valor = 0;
    if (!TentarLerNumero(item, nome, valor))
        return {};
    // O mesmo arredondamento da grade, sem o separador de milhar.
    return FormatarValor(valor, 2).remove(QLatin1Char('.'));
}

QString DecimalCsv(const Json& item, const char* nome) {
    QString texto = LerTexto(item, nome);
    double valor = 0;
    if (!TentarLerNumero(item, nome, valor))
        return texto;
    return QString::number(valor, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace velquin
