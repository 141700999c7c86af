#include "exportacao/planilha_xlsx.h"

#include "domain/gravacao_atomica.h"

#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <xlsxwriter.h>

namespace velquin {

namespace {

// O Excel não guarda mais que isso numa célula.
constexpr qsizetype TAMANHO_MAXIMO_CELULA = 32767;

const char* NumeroDoFormato(EFormatoCelula formato) {
    switch (formato) {
    case EFormatoCelula::Dinheiro:
        return "[$R$-416] #,##0.00";
    case EFormatoCelula::Quantidade:
        return "#,##0.00##";
    case EFormatoCelula::Percentual:
        return "0.00%";
    case EFormatoCelula::Inteiro:
        return "0";
    case EFormatoCelula::Geral:
        break;
    }
    return nullptr;
}

class TFormatos {
public:
    explicit TFormatos(lxw_workbook* livro) : FLivro(livro) {}

    // Um formato por combinação de estilo da linha e formato do número, criado no primeiro uso.
    lxw_format* Para(EEstiloLinha estilo, EFormatoCelula formato) {
        const auto chave = std::make_pair(estilo, formato);
        const auto it = FCriados.find(chave);
        if (it != FCriados.end())
            return it->second;
        lxw_format* f = workbook_add_format(FLivro);
        format_set_font_size(f, 10);
        switch (estilo) {
        case EEstiloLinha::Titulo:
            format_set_bold(f);
            format_set_font_size(f, 14);
            break;
        case EEstiloLinha::Cabecalho: // as cores da linha de títulos das grades
            format_set_bold(f);
            format_set_bg_color(f, 0xF3EEE9);
            format_set_font_color(f, 0x554433);
            format_set_bottom(f, LXW_BORDER_THIN);
            format_set_text_wrap(f);
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
            break;
        case EEstiloLinha::Destaque: // as das etapas, como as composições no detalhe
            format_set_bold(f);
            format_set_bg_color(f, 0xFCF6F0);
            format_set_font_color(f, 0x704F30);
            break;
        case EEstiloLinha::Total:
            format_set_bold(f);
            format_set_top(f, LXW_BORDER_THIN);
            break;
        case EEstiloLinha::Normal:
            break;
        }
        if (const char* numero = NumeroDoFormato(formato))
            format_set_num_format(f, numero);
        FCriados.emplace(chave, f);
        return f;
    }

private:
    lxw_workbook* FLivro;
    std::map<std::pair<EEstiloLinha, EFormatoCelula>, lxw_format*> FCriados;
};

std::string Utf8(const QString& texto) {
    return texto.left(TAMANHO_MAXIMO_CELULA).toStdString();
}

// Nome de folha aceito pelo Excel: sem []:*?/\ e com até 31 caracteres.
std::string NomeFolha(const QString& nome) {
    QString limpo = nome;
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        limpo.replace(c, QLatin1Char(' '));
    limpo = limpo.simplified().left(31);
    return (limpo.isEmpty() ? QStringLiteral("Planilha") : limpo).toStdString();
}

lxw_error EscreverCelula(lxw_worksheet* folha, lxw_row_t linha, lxw_col_t coluna,
                         const TCelula& celula, lxw_format* formato) {
    switch (celula.Tipo) {
    case TCelula::ETipo::Vazia:
        return worksheet_write_blank(folha, linha, coluna, formato);
    case TCelula::ETipo::Texto:
        // Sempre célula de texto: um "=" vindo do serviço nunca vira fórmula aqui.
        return worksheet_write_string(folha, linha, coluna, Utf8(celula.Texto).c_str(), formato);
    case TCelula::ETipo::Numero:
        return worksheet_write_number(folha, linha, coluna, celula.Numero, formato);
    case TCelula::ETipo::Formula: {
        const std::string formula = Utf8(celula.Formula);
        if (celula.ResultadoTexto)
            return worksheet_write_formula_str(folha, linha, coluna, formula.c_str(), formato,
                                               Utf8(celula.Texto).c_str());
        return worksheet_write_formula_num(folha, linha, coluna, formula.c_str(), formato,
                                           celula.Numero);
    }
    }
    return LXW_NO_ERROR;
}

bool Montar(const TTabelaExportacao& tabela, const QString& caminho) {
    const QByteArray nome = QFile::encodeName(caminho);
    lxw_workbook* livro = workbook_new(nome.constData());
    if (!livro)
        return false;
    lxw_worksheet* folha = workbook_add_worksheet(livro, NomeFolha(tabela.NomeFolha).c_str());
    bool ok = folha != nullptr;
    TFormatos formatos(livro);
    if (ok) {
        for (size_t c = 0; c < tabela.Larguras.size(); ++c)
            worksheet_set_column(folha, lxw_col_t(c), lxw_col_t(c), tabela.Larguras[c], nullptr);
        if (tabela.LinhasFixas > 0)
            worksheet_freeze_panes(folha, lxw_row_t(tabela.LinhasFixas), 0);
        const size_t colunas = tabela.Larguras.size();
        for (size_t l = 0; l < tabela.Linhas.size() && ok; ++l) {
            const TLinhaTabela& linha = tabela.Linhas[l];
            // Linhas com fundo (cabeçalho, etapas) pintam a largura toda da tabela.
            const bool comFundo =
                linha.Estilo == EEstiloLinha::Cabecalho || linha.Estilo == EEstiloLinha::Destaque;
            const size_t ate =
                comFundo ? std::max(colunas, linha.Celulas.size()) : linha.Celulas.size();
            for (size_t c = 0; c < ate && ok; ++c) {
                const TCelula celula = c < linha.Celulas.size() ? linha.Celulas[c] : TCelula();
                if (celula.Tipo == TCelula::ETipo::Vazia && !comFundo &&
                    linha.Estilo != EEstiloLinha::Total)
                    continue;
                ok = EscreverCelula(folha, lxw_row_t(l), lxw_col_t(c), celula,
                                    formatos.Para(linha.Estilo, celula.Formato)) == LXW_NO_ERROR;
            }
        }
    }
    const bool fechou = workbook_close(livro) == LXW_NO_ERROR;
    return ok && fechou;
}

} // namespace

bool GravarPlanilhaXlsx(const TTabelaExportacao& tabela, const QString& caminho,
                        QString& mensagem) {
    mensagem.clear();
    const QString falha = MensagemFalhaGravacao(caminho);
    QTemporaryDir pasta;
    const QString temporario = pasta.filePath(QStringLiteral("planilha.xlsx"));
    QFile montado(temporario);
    if (!pasta.isValid() || !Montar(tabela, temporario) || !montado.open(QIODevice::ReadOnly)) {
        mensagem = falha;
        return false;
    }
    const QByteArray bytes = montado.readAll();
    QString motivo;
    if (bytes.isEmpty() || !GravarArquivoAtomico(caminho, bytes, motivo)) {
        mensagem = falha;
        return false;
    }
    return true;
}

} // namespace velquin
