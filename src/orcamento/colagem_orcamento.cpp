#include "orcamento/colagem_orcamento.h"

#include "domain/dinheiro.h"
#include "orcamento/colunas_orcamento.h"
#include "orcamento/expressao_quantidade.h"
#include "orcamento/itens_orcamento.h"
#include "orcamento/itens_proprios.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace velquin {

namespace {

QStringList Celulas(QStringView linha) {
    const QChar separador =
        linha.contains(QLatin1Char('\t')) ? QLatin1Char('\t') : QLatin1Char(';');
    QStringList celulas;
    for (const QStringView celula : linha.split(separador))
        celulas << celula.trimmed().toString();
    while (!celulas.isEmpty() && celulas.last().isEmpty())
        celulas.removeLast();
    return celulas;
}

QString Trecho(const QString& texto) {
    return texto.size() > 30 ? texto.left(30) + QStringLiteral("...") : texto;
}

// Sem acentos, sem caixa, espaços simples e sem o ponto ou os dois-pontos do fim.
QString Normalizado(const QString& texto) {
    QString t;
    for (const QChar c : texto.simplified().normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            t += c.toLower();
    while (t.endsWith(QLatin1Char('.')) || t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t;
}

enum ECampoColado {
    CAMPO_ITEM,
    CAMPO_TIPO,
    CAMPO_CODIGO,
    CAMPO_DESCRICAO,
    CAMPO_QUANTIDADE,
    CAMPO_MEMORIA,
    CAMPO_OBSERVACAO,
    CAMPO_FORNECIMENTO,
    CAMPOS_LIDOS,
    CAMPO_CONHECIDO = CAMPOS_LIDOS, // título reconhecido que a colagem não usa (preço, total)
    CAMPO_NENHUM
};

// O campo que a colagem lê da coluna do orçamento; as outras (preços, totais, fonte) são
// títulos conhecidos que ela não usa.
ECampoColado CampoDaColuna(EColunaOrcamento coluna) {
    switch (coluna) {
    case COL_ORC_ITEM:
        return CAMPO_ITEM;
    case COL_ORC_TIPO:
        return CAMPO_TIPO;
    case COL_ORC_CODIGO:
        return CAMPO_CODIGO;
    case COL_ORC_DESCRICAO:
        return CAMPO_DESCRICAO;
    case COL_ORC_QUANTIDADE:
        return CAMPO_QUANTIDADE;
    case COL_ORC_MEMORIA:
        return CAMPO_MEMORIA;
    case COL_ORC_OBSERVACAO:
        return CAMPO_OBSERVACAO;
    case COL_ORC_FORNECIMENTO:
        return CAMPO_FORNECIMENTO;
    default:
        return CAMPO_CONHECIDO;
    }
}

ECampoColado CampoDoTitulo(const QString& celula) {
    // Os títulos que o próprio programa escreve, em qualquer saída (colunas_orcamento.h), e as
    // abreviações de quem monta a planilha à mão.
    static const std::vector<std::pair<QString, ECampoColado>> titulos = [] {
        std::vector<std::pair<QString, ECampoColado>> t;
        for (int c = 0; c < TODAS_COLUNAS_ORCAMENTO; ++c) {
            const TColunaOrcamento& coluna = ColunaOrcamento(EColunaOrcamento(c));
            for (const QString& titulo : coluna.Titulos)
                if (!titulo.isEmpty() && !titulo.contains(QLatin1String("%1")))
                    t.emplace_back(Normalizado(titulo), CampoDaColuna(coluna.Coluna));
        }
        const std::pair<const char*, ECampoColado> abreviacoes[] = {
            {"cod", CAMPO_CODIGO},      {"titulo", CAMPO_DESCRICAO}, {"qtd", CAMPO_QUANTIDADE},
            {"qtde", CAMPO_QUANTIDADE}, {"memoria", CAMPO_MEMORIA},  {"expressao", CAMPO_MEMORIA},
            {"obs", CAMPO_OBSERVACAO},  {"un", CAMPO_CONHECIDO},     {"und", CAMPO_CONHECIDO}};
        for (const auto& [nome, campo] : abreviacoes)
            t.emplace_back(QString::fromLatin1(nome), campo);
        return t;
    }();
    const QString t = Normalizado(celula);
    for (const auto& [titulo, campo] : titulos)
        if (titulo == t)
            return campo;
    if (t.startsWith(QLatin1String("preco")) || t.startsWith(QLatin1String("total")))
        return CAMPO_CONHECIDO;
    return CAMPO_NENHUM;
}

// Coluna de cada campo; -1 quando o texto não a tem.
using TColunas = std::array<qsizetype, CAMPOS_LIDOS>;

// A linha é um cabeçalho: nenhuma célula é um código e uma delas é o título "Código".
bool LerCabecalho(const QStringList& celulas, TColunas& colunas) {
    colunas.fill(-1);
    for (qsizetype c = 0; c < celulas.size(); ++c) {
        if (!NormalizarCodigo(celulas.at(c)).isEmpty())
            return false;
        const ECampoColado campo = CampoDoTitulo(celulas.at(c));
        if (campo < CAMPOS_LIDOS && colunas[campo] < 0)
            colunas[campo] = c;
    }
    return colunas[CAMPO_CODIGO] >= 0;
}

// Todas as células são títulos conhecidos: um cabeçalho, com ou sem a coluna do código.
bool SoTitulos(const QStringList& celulas) {
    return std::all_of(celulas.begin(), celulas.end(), [](const QString& celula) {
        return celula.isEmpty() || CampoDoTitulo(celula) != CAMPO_NENHUM;
    });
}

bool EhEtapa(const QString& celula) {
    static const QString etapa = Normalizado(ROTULO_ETAPA);
    return Normalizado(celula) == etapa;
}

// "2", "12." ou "1.3": a numeração de uma etapa numa lista.
bool EhNumeracao(const QString& celula) {
    static const QRegularExpression numeracao(QStringLiteral("^\\d{1,3}(\\.\\d{1,3})*\\.?$"));
    return numeracao.match(celula).hasMatch();
}

// Um título de etapa, não um número nem uma sigla: começa por letra e tem ao menos 4 delas.
bool PareceTitulo(const QString& celula) {
    if (celula.isEmpty() || !celula.front().isLetter())
        return false;
    int letras = 0;
    for (const QChar c : celula)
        letras += c.isLetter() ? 1 : 0;
    return letras >= 4;
}

// Lê a etapa de título "titulo"; em falha, o motivo.
bool LerEtapa(const QString& titulo, TItemColado& item, QString& motivo) {
    item.Etapa = true;
    item.Titulo = titulo.simplified();
    if (item.Titulo.isEmpty())
        motivo = QStringLiteral("a etapa não tem título");
    else if (item.Titulo.size() > TAMANHO_MAXIMO_TITULO)
        motivo = QStringLiteral("o título da etapa pode ter no máximo 300 caracteres");
    return motivo.isEmpty();
}

// Quantidade (número ou conta), memória de cálculo e observação de um item; em falha, o motivo.
bool LerQuantidadeColada(const QString& quantidade, const QString& memoria,
                         const QString& observacao, TItemColado& item, QString& motivo) {
    item.Quantidade = UNIDADE_QUANTIDADE;
    if (!quantidade.isEmpty() &&
        !LerQuantidadeOuExpressao(quantidade, item.Quantidade, item.Expressao, motivo))
        return false;
    if (!memoria.isEmpty()) {
        int64_t valor = 0;
        if (!AvaliarExpressao(memoria, valor, motivo))
            return false;
        // A quantidade e a conta que não batem: qual das duas vale só o usuário sabe.
        if (!quantidade.isEmpty() && valor != item.Quantidade) {
            motivo = QStringLiteral("a quantidade %1 não é o resultado da memória de cálculo "
                                    "\"%2\" (%3)")
                         .arg(FormatarDecimal(item.Quantidade, CASAS_QUANTIDADE, 2),
                              Trecho(memoria), FormatarDecimal(valor, CASAS_QUANTIDADE, 2));
            return false;
        }
        item.Quantidade = valor;
        item.Expressao = memoria.trimmed();
    }
    item.Observacao = observacao.simplified();
    if (item.Observacao.size() > TAMANHO_MAXIMO_OBSERVACAO) {
        motivo = QStringLiteral("a observação pode ter no máximo 1.000 caracteres");
        return false;
    }
    return true;
}

// A marca de fornecimento como a cópia a escreve ("Sim" ou vazio), ou como se digita numa
// planilha ("S", "X", "Não"); em falha, o motivo.
bool LerFornecimento(const QString& celula, TItemColado& item, QString& motivo) {
    const QString t = Normalizado(celula);
    item.Fornecimento =
        t == QLatin1String("sim") || t == QLatin1String("s") || t == QLatin1String("x");
    if (item.Fornecimento || t.isEmpty() || t == QLatin1String("nao") || t == QLatin1String("n"))
        return true;
    motivo = QStringLiteral("\"%1\" não diz se a linha é fornecimento (Sim ou vazio)")
                 .arg(Trecho(celula));
    return false;
}

// O código de item da célula: um do SINAPI, ou um próprio do escritório com letra e dígito
// ("P-0001"; só letras seria qualquer palavra solta da planilha); vazio quando não é código.
QString CodigoColado(const QString& celula) {
    QString sinapi = NormalizarCodigo(celula);
    if (!sinapi.isEmpty())
        return sinapi;
    const QString proprio = NormalizarCodigoProprio(celula);
    return std::any_of(proprio.begin(), proprio.end(), [](QChar c) { return c.isDigit(); })
               ? proprio
               : QString();
}

// Linha sem cabeçalho: [tipo] código [quantidade], "Etapa" e título, ou numeração e título.
bool LerLinhaSemCabecalho(const QStringList& celulas, TItemColado& item, QString& motivo) {
    if (celulas.size() >= 2 && EhEtapa(celulas.at(0))) {
        QString titulo;
        for (qsizetype c = 1; c < celulas.size() && titulo.isEmpty(); ++c)
            titulo = celulas.at(c);
        return LerEtapa(titulo, item, motivo);
    }
    if (celulas.size() == 2 && EhNumeracao(celulas.at(0)) && PareceTitulo(celulas.at(1)))
        return LerEtapa(celulas.at(1), item, motivo);
    qsizetype colunaCodigo = 0;
    if (celulas.size() >= 2 && !TipoItemDeTexto(celulas.at(0)).isEmpty()) {
        item.Tipo = TipoItemDeTexto(celulas.at(0));
        colunaCodigo = 1;
    }
    item.Codigo = CodigoColado(celulas.at(colunaCodigo));
    if (item.Codigo.isEmpty()) {
        motivo =
            QStringLiteral("\"%1\" não é um código de item").arg(Trecho(celulas.at(colunaCodigo)));
        return false;
    }
    return LerQuantidadeColada(celulas.value(colunaCodigo + 1), QString(), QString(), item, motivo);
}

// Linha sob um cabeçalho: cada campo na coluna do seu título.
bool LerLinhaComCabecalho(const QStringList& celulas, const TColunas& colunas, TItemColado& item,
                          QString& motivo) {
    qsizetype desvio = 0;
    const auto celula = [&](ECampoColado campo) {
        const qsizetype c = colunas[campo];
        return c < 0 ? QString() : celulas.value(c >= colunas[CAMPO_CODIGO] ? c + desvio : c);
    };
    const QString tipo = celula(CAMPO_TIPO);
    const QString descricao = celula(CAMPO_DESCRICAO);
    if (EhEtapa(tipo))
        return LerEtapa(descricao, item, motivo);
    if (tipo.isEmpty() && celula(CAMPO_CODIGO).isEmpty() && EhNumeracao(celula(CAMPO_ITEM)) &&
        !descricao.isEmpty())
        return LerEtapa(descricao, item, motivo);
    item.Tipo = TipoItemDeTexto(tipo);
    if (!tipo.isEmpty() && item.Tipo.isEmpty()) {
        motivo = QStringLiteral("\"%1\" não é um tipo de item (Insumo, Composição ou Etapa)")
                     .arg(Trecho(tipo));
        return false;
    }
    // Sem a coluna "Tipo", o tipo pode vir na frente do código, empurrando as colunas.
    if (colunas[CAMPO_TIPO] < 0 && !TipoItemDeTexto(celula(CAMPO_CODIGO)).isEmpty()) {
        item.Tipo = TipoItemDeTexto(celula(CAMPO_CODIGO));
        desvio = 1;
    }
    const QString codigo = celula(CAMPO_CODIGO);
    item.Codigo = CodigoColado(codigo);
    if (item.Codigo.isEmpty()) {
        motivo = codigo.isEmpty()
                     ? QStringLiteral("a linha não tem código de item")
                     : QStringLiteral("\"%1\" não é um código de item").arg(Trecho(codigo));
        return false;
    }
    return LerQuantidadeColada(celula(CAMPO_QUANTIDADE), celula(CAMPO_MEMORIA),
                               celula(CAMPO_OBSERVACAO), item, motivo) &&
           LerFornecimento(celula(CAMPO_FORNECIMENTO), item, motivo);
}

} // namespace

TColagem InterpretarColagem(const QString& texto) {
    TColagem colagem;
    if (texto.size() > TAMANHO_MAXIMO_COLAGEM) {
        colagem.Recusa = QStringLiteral("O texto colado passa de 10 MB. Cole no máximo 10.000 "
                                        "linhas por vez; nada foi adicionado.");
        return colagem;
    }
    QStringView resto(texto);
    const auto linhas = resto.split(QLatin1Char('\n'));
    int naoVazias = 0;
    for (const QStringView linha : linhas)
        if (!linha.trimmed().isEmpty())
            ++naoVazias;
    if (naoVazias > LINHAS_MAXIMAS_COLAGEM) {
        colagem.Recusa = QStringLiteral("O texto colado tem %1 linhas. Cole no máximo 10.000 "
                                        "linhas por vez; nada foi adicionado.")
                             .arg(naoVazias);
        return colagem;
    }

    bool primeira = true;
    TColunas colunas;
    for (qsizetype n = 0; n < linhas.size(); ++n) {
        const int numero = int(n) + 1;
        QStringView linha = linhas.at(n);
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        const QStringList celulas = Celulas(linha);
        if (celulas.isEmpty() || celulas.join(QString()).isEmpty())
            continue;
        if (primeira) {
            primeira = false;
            if (LerCabecalho(celulas, colunas)) {
                colagem.Cabecalho = true;
                continue;
            }
            if (SoTitulos(celulas)) {
                colagem.Rejeitadas.push_back(
                    {numero, QStringLiteral("a linha parece um cabeçalho, mas não tem a coluna "
                                            "\"Código\"")});
                continue;
            }
        }
        TItemColado item;
        item.LinhaTexto = numero;
        QString motivo;
        const bool lida = colagem.Cabecalho ? LerLinhaComCabecalho(celulas, colunas, item, motivo)
                                            : LerLinhaSemCabecalho(celulas, item, motivo);
        if (lida)
            colagem.Itens.push_back(std::move(item));
        else
            colagem.Rejeitadas.push_back({numero, motivo});
    }
    return colagem;
}

QString ListarParaMensagem(const QStringList& entradas, int maximo) {
    QStringList linhas = entradas.mid(0, maximo);
    if (entradas.size() > maximo)
        linhas << QStringLiteral("... e mais %1.").arg(entradas.size() - maximo);
    return linhas.join(QLatin1Char('\n'));
}

} // namespace velquin
