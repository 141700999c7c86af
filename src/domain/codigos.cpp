/*
 * Maps the codes of price regimes, states and item types to the texts, field names and ids that go
 * with them, and reduces free text to such codes. Three constant tables, each built on first use
 * and then shared by reference, feed the lookups. State ids are positions in the table ordered by
 * code, while state names are searched in the one ordered by name, so both must hold the same
 * codes. Unknown input comes back as an empty string, null or 0, except in NomeEstadoFavorito,
 * which has its own text for it.
 */
#include "domain/codigos.h"

#include <limits>

namespace velquin {

const QList<TRegime>& Regimes() {
    // Values follow the field order of TRegime: code, text, price field, labour field, variation
    // field.
    static const QList<TRegime> regimes = {
        {REGIME_DESONERADO, QStringLiteral("Desonerado"), QStringLiteral("preco_desonerado"),
         QStringLiteral("percentual_mao_obra_desonerado"),
         QStringLiteral("variacao_preco_percentual_desonerado")},
        {REGIME_NAO_DESONERADO, QStringLiteral("Não desonerado"),
         QStringLiteral("preco_naodesonerado"), QStringLiteral("percentual_mao_obra_naodesonerado"),
         QStringLiteral("variacao_preco_percentual_naodesonerado")},
        {REGIME_SEM_ENCARGOS, QStringLiteral("Sem encargos"), QStringLiteral("preco_semencargos"),
         QString(), QString()},
    };
    return regimes;
}

// The pointer leads into the static list, so it stays valid after the call and must not be
// deleted.
const TRegime* RegimePorCodigo(const QString& codigo) {
    for (const TRegime& regime : Regimes()) {
        if (regime.Codigo == codigo)
            return &regime;
    }
    return nullptr;
}

QString CampoPrecoRegime(const QString& codigo) {
    const TRegime* regime = RegimePorCodigo(codigo);
    return regime ? regime->CampoPreco : QString();
}

QString CampoMaoObraRegime(const QString& codigo) {
    const TRegime* regime = RegimePorCodigo(codigo);
    return regime ? regime->CampoMaoObra : QString();
}

namespace {

TEstado Estado(const char* sigla, const char* nome) {
    const QString s = QString::fromLatin1(sigla);
    // Names carry accents, which take two bytes each in UTF-8; read as Latin-1, "Amapá" would come
    // out garbled.
    const QString n = QString::fromUtf8(nome);
    return {s, n, s + QStringLiteral(" - ") + n};
}

} // namespace

const QList<TEstado>& EstadosPorNome() {
    // A ordem é a das listas que o usuário vê (pelo nome), não a dos ids.
    static const QList<TEstado> estados = {
        Estado("AC", "Acre"),
        Estado("AL", "Alagoas"),
        Estado("AP", "Amapá"),
        Estado("AM", "Amazonas"),
        Estado("BA", "Bahia"),
        Estado("CE", "Ceará"),
        Estado("DF", "Distrito Federal"),
        Estado("ES", "Espírito Santo"),
        Estado("GO", "Goiás"),
        Estado("MA", "Maranhão"),
        Estado("MT", "Mato Grosso"),
        Estado("MS", "Mato Grosso do Sul"),
        Estado("MG", "Minas Gerais"),
        Estado("PA", "Pará"),
        Estado("PB", "Paraíba"),
        Estado("PR", "Paraná"),
        Estado("PE", "Pernambuco"),
        Estado("PI", "Piauí"),
        Estado("RJ", "Rio de Janeiro"),
        Estado("RN", "Rio Grande do Norte"),
        Estado("RS", "Rio Grande do Sul"),
        Estado("RO", "Rondônia"),
        Estado("RR", "Roraima"),
        Estado("SC", "Santa Catarina"),
        Estado("SP", "São Paulo"),
        Estado("SE", "Sergipe"),
        Estado("TO", "Tocantins"),
    };
    return estados;
}

// Moving or inserting an entry changes the ids after it. AM is 3 and AP is 4 here, although the
// list by name has them the other way round.
const QStringList& SIGLAS_ESTADOS() {
    // Ordenadas pela sigla: o id do estado nos favoritos é a posição aqui (1..27).
    static const QStringList siglas = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
        QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
        QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
        QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
        QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
        QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO"),
    };
    return siglas;
}

// Works on list texts because they start with the two-letter code: "SP - São Paulo" gives "SP".
QString SiglaDoTexto(const QString& textoLista) {
    return textoLista.left(2);
}

int IdEstado(const QString& sigla) {
    if (sigla.isEmpty())
        return 0;
    // indexOf gives -1 for an unknown code, so adding 1 turns it into 0, while "AC" at position 0
    // becomes 1.
    return static_cast<int>(SIGLAS_ESTADOS().indexOf(sigla)) + 1;
}

QString SiglaDoId(int id) {
    // 28 lies past the end of the list, so it has to be answered before the range check.
    if (id == ID_ESTADO_BR)
        return ESTADO_BR;
    if (id < 1 || id > SIGLAS_ESTADOS().size())
        return {};
    return SIGLAS_ESTADOS().at(id - 1);
}

QString NomeEstado(const QString& sigla) {
    for (const TEstado& estado : EstadosPorNome()) {
        if (estado.Sigla == sigla)
            return estado.Nome;
    }
    return {};
}

QString SiglaEstadoFavorito(int id) {
    return SiglaDoId(id);
}

QString NomeEstadoFavorito(int id) {
    // NomeEstado knows only the 27 states, so BR takes its full text from here.
    if (id == ID_ESTADO_BR)
        return TEXTO_ESTADO_BR;
    const QString sigla = SiglaDoId(id);
    if (sigla.isEmpty())
        return QStringLiteral("Contexto não definido");
    return sigla + QStringLiteral(" - ") + NomeEstado(sigla);
}

// The comparison is exact: only TIPO_COMPOSICAO with BR gives false, and an unknown type gives
// true.
bool TipoExisteNoEstado(const QString& tipo, const QString& estado) {
    return !(tipo == TIPO_COMPOSICAO && estado == ESTADO_BR);
}

QString NormalizarCodigo(const QString& texto) {
    const QString aparado = texto.trimmed();
    if (aparado.isEmpty())
        return {};
    long long valor = 0;
    for (const QChar c : aparado) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
        valor = valor * 10 + (c.unicode() - '0');
        // Checking after each digit keeps the sum far below the limit of long long, however long
        // the text is. 2147483647 passes and 2147483648 is refused.
        if (valor > std::numeric_limits<int>::max())
            return {};
    }
    // Zero is not a code, so "0" and "000" give an empty string.
    if (valor == 0)
        return {};
    return QString::number(valor);
}

QString TipoItemDeTexto(const QString& texto) {
    // Sem acentos e sem caixa: "Composição", "COMPOSICAO" e "composicao" são o mesmo tipo. Os
    // acentos saem como as marcas que a decomposição separa da letra.
    const auto semAcentos = [](const QString& texto) {
        QString t;
        for (const QChar c : texto.trimmed().normalized(QString::NormalizationForm_D))
            if (c.category() != QChar::Mark_NonSpacing)
                t += c.toLower();
        return t;
    };
    // Os textos que a grade e a cópia escrevem, ou a inicial deles.
    static const QString insumo = semAcentos(ROTULO_INSUMO);
    static const QString composicao = semAcentos(ROTULO_COMPOSICAO);
    const QString t = semAcentos(texto);
    // Empty text matches neither label nor initial, so it falls through to the empty result.
    if (t == insumo || t == insumo.left(1))
        return TIPO_INSUMO;
    if (t == composicao || t == composicao.left(1))
        return TIPO_COMPOSICAO;
    return {};
}

} // namespace velquin
