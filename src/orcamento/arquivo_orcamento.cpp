#include "orcamento/arquivo_orcamento.h"

#include "domain/gravacao_atomica.h"
#include "domain/referencias.h"
#include "orcamento/arquivo_bdi.h"
#include "orcamento/arquivo_itens_proprios.h"
#include "orcamento/expressao_quantidade.h"
#include "orcamento/itens_proprios.h"
#include "orcamento/leitura_limitada.h"
#include "orcamento/limites_arquivo_orcamento.h"

#include <QFileInfo>
#include <array>
#include <cstdio>

namespace velquin {

namespace {

const char* const TIPO_ETAPA = "ETAPA";

std::string Utf8(const QString& texto) {
    return texto.toStdString();
}

// Data e hora do arquivo em segundos inteiros: o gravador escreve sem milissegundos, e o ISO do
// Qt aceita frações ("14:07.09" são 7,09 minutos); sem cortar, a data não voltaria igual.
QDateTime LerDataHora(const std::string& texto) {
    QDateTime lida = QDateTime::fromString(QString::fromStdString(texto), Qt::ISODate);
    if (lida.isValid())
        lida = lida.addMSecs(-lida.time().msec());
    return lida;
}

std::string Dump(const Json& valor) {
    return valor.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Uma cadeia como texto JSON: aspas, barra invertida e controles escapados; o resto em UTF-8.
void AcrescentarTexto(std::string& saida, const QString& texto) {
    const QByteArray utf8 = texto.toUtf8();
    saida += '"';
    for (const char c : utf8) {
        switch (c) {
        case '"':
            saida += "\\\"";
            break;
        case '\\':
            saida += "\\\\";
            break;
        case '\n':
            saida += "\\n";
            break;
        case '\r':
            saida += "\\r";
            break;
        case '\t':
            saida += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
                saida += escape;
            } else {
                saida += c;
            }
        }
    }
    saida += '"';
}

void AcrescentarMembro(std::string& saida, const char* nome, const QString& texto) {
    saida += ",\"";
    saida += nome;
    saida += "\":";
    AcrescentarTexto(saida, texto);
}

// O texto até o limite que a leitura aceita, sem partir um par de substitutos: o que o programa
// grava ele sempre abre, mesmo quando o serviço mandou uma descrição maior que a janela mostra.
QString NoLimite(const QString& texto, qsizetype maximo) {
    if (texto.size() <= maximo)
        return texto;
    return texto.left(texto.at(maximo - 1).isHighSurrogate() ? maximo - 1 : maximo);
}

// Uma linha do orçamento como objeto JSON compacto, escrito à mão: é o que a gravação e o
// autossalvo a cada edição fazem 10 000 vezes, e montar um Json por linha custaria o triplo.
void AcrescentarLinha(std::string& saida, const TLinhaOrcamento& linha) {
    static const std::array<std::string, QUANTIDADE_REGIMES> campos = [] {
        std::array<std::string, QUANTIDADE_REGIMES> nomes;
        for (size_t r = 0; r < nomes.size(); ++r)
            nomes[r] = Regimes().at(qsizetype(r)).CampoPreco.toStdString();
        return nomes;
    }();
    if (linha.EhEtapa()) {
        saida += "{\"tipo\":\"";
        saida += TIPO_ETAPA;
        saida += '"';
        AcrescentarMembro(saida, "descricao", NoLimite(linha.Descricao, TAMANHO_MAXIMO_DESCRICAO));
        saida += '}';
        return;
    }
    saida += "{\"tipo\":";
    AcrescentarTexto(saida, linha.TipoItem);
    AcrescentarMembro(saida, "codigo", linha.Codigo);
    AcrescentarMembro(saida, "descricao", NoLimite(linha.Descricao, TAMANHO_MAXIMO_DESCRICAO));
    AcrescentarMembro(saida, "unidade", NoLimite(linha.Unidade, TAMANHO_MAXIMO_UNIDADE));
    saida += ",\"quantidade\":";
    saida += TextoDecimalPonto(linha.Quantidade, CASAS_QUANTIDADE);
    for (size_t r = 0; r < linha.Precos.size(); ++r) {
        saida += ",\"";
        saida += campos[r];
        saida += "\":";
        saida += linha.Precos[r] ? TextoPrecoPonto(*linha.Precos[r]) : "null";
    }
    if (linha.Fornecimento)
        saida += ",\"fornecimento\":true";
    // Membros opcionais: só aparecem quando há o que guardar, e quem não os conhece os ignora.
    if (!linha.Expressao.isEmpty())
        AcrescentarMembro(saida, "expressao", linha.Expressao);
    if (!linha.Observacao.isEmpty())
        AcrescentarMembro(saida, "observacao", linha.Observacao);
    saida += '}';
}

Json ContextoParaJson(const TContextoOrcamento& c) {
    Json j = Json::object();
    j["estado"] = Utf8(c.Estado);
    j["data_referencia"] = Utf8(c.Referencia);
    j["bdi"] = BdiParaJson(c.Bdi);
    j["regime"] = Utf8(c.Regime);
    j["precos_consultados_em"] = c.PrecosConsultadosEm.isValid()
                                     ? Json(Utf8(c.PrecosConsultadosEm.toString(Qt::ISODate)))
                                     : Json();
    return j;
}

// Os campos de texto dos dados da obra, na ordem do arquivo.
struct TCampoObra {
    const char* Nome;
    QString TDadosObra::*Campo;
    int Maximo;
};
const std::array<TCampoObra, 7> CAMPOS_OBRA{{
    {"obra", &TDadosObra::Obra, MAXIMO_CARACTERES_DADO_OBRA},
    {"cliente", &TDadosObra::Cliente, MAXIMO_CARACTERES_DADO_OBRA},
    {"local", &TDadosObra::Local, MAXIMO_CARACTERES_DADO_OBRA},
    {"responsavel_tecnico", &TDadosObra::ResponsavelTecnico, MAXIMO_CARACTERES_DADO_OBRA},
    {"registro_profissional", &TDadosObra::RegistroProfissional, MAXIMO_CARACTERES_DADO_OBRA},
    {"numero_art", &TDadosObra::NumeroArt, MAXIMO_CARACTERES_DADO_OBRA},
    {"observacoes", &TDadosObra::Observacoes, MAXIMO_CARACTERES_OBSERVACOES},
}};
const char* const CAMPO_DATA_ORCAMENTO = "data_orcamento";

Json ObraParaJson(const TDadosObra& obra) {
    Json j = Json::object();
    for (const TCampoObra& campo : CAMPOS_OBRA)
        j[campo.Nome] = Utf8(obra.*campo.Campo);
    j[CAMPO_DATA_ORCAMENTO] =
        obra.DataOrcamento.isValid() ? Utf8(obra.DataOrcamento.toString(Qt::ISODate)) : "";
    return j;
}

// Falha de leitura com o motivo já em português.
struct TDefeito {
    QString Motivo;
};

const Json& Membro(const Json& objeto, const char* nome, const QString& onde) {
    const auto it = objeto.find(nome);
    if (it == objeto.end())
        throw TDefeito{QStringLiteral("%1sem o campo \"%2\"").arg(onde, QLatin1String(nome))};
    return *it;
}

QString Texto(const Json& objeto, const char* nome, const QString& onde) {
    const Json& valor = Membro(objeto, nome, onde);
    if (!valor.is_string())
        throw TDefeito{
            QStringLiteral("%1o campo \"%2\" não é um texto").arg(onde, QLatin1String(nome))};
    return QString::fromStdString(valor.get<std::string>());
}

bool SoDigitos(const QString& texto) {
    if (texto.isEmpty() || texto.size() > 10)
        return false;
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

TContextoOrcamento LerContexto(const Json& raiz) {
    const Json& j = Membro(raiz, "contexto", QString());
    if (!j.is_object())
        throw TDefeito{QStringLiteral("o contexto não é um objeto")};
    const QString onde = QStringLiteral("contexto ");
    TContextoOrcamento c;
    c.Estado = Texto(j, "estado", onde);
    if (!c.Estado.isEmpty() && c.Estado != ESTADO_BR && !SIGLAS_ESTADOS().contains(c.Estado))
        throw TDefeito{QStringLiteral("estado desconhecido \"%1\"").arg(c.Estado.left(10))};
    c.Referencia = Texto(j, "data_referencia", onde);
    if (!c.Referencia.isEmpty() && !ReferenciaValida(c.Referencia))
        throw TDefeito{QStringLiteral("referência inválida \"%1\"").arg(c.Referencia.left(20))};
    QString motivo;
    if (!LerBdiJson(Membro(j, "bdi", onde), c.Bdi, motivo))
        throw TDefeito{motivo};
    c.Regime = Texto(j, "regime", onde);
    if (IndiceRegime(c.Regime) < 0)
        throw TDefeito{QStringLiteral("regime desconhecido \"%1\"").arg(c.Regime.left(20))};
    const auto data = j.find("precos_consultados_em");
    if (data != j.end() && data->is_string())
        c.PrecosConsultadosEm = LerDataHora(data->get<std::string>());
    return c;
}

// Texto opcional: ausente ou null fica vazio. O tamanho já foi conferido na leitura do JSON.
QString TextoOpcional(const Json& objeto, const char* nome, const QString& onde) {
    const auto it = objeto.find(nome);
    if (it == objeto.end() || it->is_null())
        return {};
    return Texto(objeto, nome, onde);
}

// A conta guardada tem de dar a quantidade guardada: uma memória que não bate não se mostra.
void LerMemoriaDeCalculo(const Json& j, const QString& onde, TLinhaOrcamento& linha) {
    linha.Expressao = TextoOpcional(j, "expressao", onde);
    linha.Observacao = TextoOpcional(j, "observacao", onde);
    if (linha.Expressao.isEmpty())
        return;
    int64_t valor = 0;
    QString mensagem;
    if (!AvaliarExpressao(linha.Expressao, valor, mensagem) || valor != linha.Quantidade)
        throw TDefeito{onde + QStringLiteral("a memória de cálculo não dá a quantidade")};
}

// Ausente: um arquivo de antes dos dados da obra, que abre com eles vazios.
TDadosObra LerObra(const Json& raiz) {
    TDadosObra obra;
    const auto j = raiz.find("obra");
    if (j == raiz.end())
        return obra;
    if (!j->is_object())
        throw TDefeito{QStringLiteral("os dados da obra não são um objeto")};
    const QString onde = QStringLiteral("dados da obra: ");
    for (const TCampoObra& campo : CAMPOS_OBRA) {
        if (j->find(campo.Nome) == j->end())
            continue;
        QString valor = Texto(*j, campo.Nome, onde);
        if (valor.size() > campo.Maximo)
            throw TDefeito{onde + QStringLiteral("o campo \"%1\" passa de %2 caracteres")
                                      .arg(QLatin1String(campo.Nome))
                                      .arg(campo.Maximo)};
        obra.*campo.Campo = std::move(valor);
    }
    if (j->find(CAMPO_DATA_ORCAMENTO) != j->end()) {
        const QString data = Texto(*j, CAMPO_DATA_ORCAMENTO, onde);
        obra.DataOrcamento = QDate::fromString(data, Qt::ISODate);
        if (!data.isEmpty() && !obra.DataOrcamento.isValid())
            throw TDefeito{onde +
                           QStringLiteral("data do orçamento inválida \"%1\"").arg(data.left(20))};
    }
    return obra;
}

TLinhaOrcamento LerLinha(const Json& j, size_t numero) {
    const QString onde = QStringLiteral("linha %1: ").arg(numero);
    if (!j.is_object())
        throw TDefeito{onde + QStringLiteral("não é um objeto")};
    const QString tipo = Texto(j, "tipo", onde);
    if (tipo == QLatin1String(TIPO_ETAPA))
        return NovaEtapa(Texto(j, "descricao", onde));
    const bool proprio = tipo == TIPO_PROPRIO || tipo == TIPO_COMPOSICAO_PROPRIA;
    if (tipo != TIPO_INSUMO && tipo != TIPO_COMPOSICAO && !proprio)
        throw TDefeito{onde + QStringLiteral("tipo desconhecido \"%1\"").arg(tipo.left(20))};
    TLinhaOrcamento linha;
    linha.TipoItem = tipo;
    linha.Codigo = Texto(j, "codigo", onde);
    const bool codigoValido =
        proprio ? NormalizarCodigoProprio(linha.Codigo) == linha.Codigo : SoDigitos(linha.Codigo);
    if (!codigoValido)
        throw TDefeito{onde + QStringLiteral("código inválido \"%1\"").arg(linha.Codigo.left(20))};
    linha.Descricao = Texto(j, "descricao", onde);
    linha.Unidade = Texto(j, "unidade", onde);
    if (!LerDecimalJson(Membro(j, "quantidade", onde), CASAS_QUANTIDADE, QUANTIDADE_MAXIMA,
                        linha.Quantidade))
        throw TDefeito{onde + QStringLiteral("quantidade inválida")};
    const auto& regimes = Regimes();
    for (size_t r = 0; r < linha.Precos.size(); ++r) {
        const QByteArray campo = regimes.at(qsizetype(r)).CampoPreco.toUtf8();
        const auto it = j.find(campo.constData());
        if (it == j.end() || it->is_null())
            continue;
        TPreco preco;
        if (!LerPrecoJson(*it, preco))
            throw TDefeito{
                onde + QStringLiteral("preço inválido em \"%1\"").arg(QString::fromUtf8(campo))};
        linha.Precos[r] = preco;
    }
    const auto fornecimento = j.find("fornecimento");
    if (fornecimento != j.end() && !fornecimento->is_boolean())
        throw TDefeito{onde + QStringLiteral("\"fornecimento\" não é verdadeiro nem falso")};
    linha.Fornecimento = fornecimento != j.end() && fornecimento->get<bool>();
    LerMemoriaDeCalculo(j, onde, linha);
    return linha;
}

// Um orçamento sem itens próprios continua no formato 2: as versões anteriores o abrem; com
// eles, uma versão anterior diz que o arquivo é mais novo em vez de dizê-lo danificado.
int VersaoNecessaria(const TOrcamento& orcamento) {
    if (!orcamento.ItensProprios.empty() || !orcamento.ComposicoesProprias.empty())
        return VERSAO_FORMATO_ORCAMENTO;
    for (const TLinhaOrcamento& linha : orcamento.Linhas)
        if (linha.TipoItem == TIPO_PROPRIO || linha.TipoItem == TIPO_COMPOSICAO_PROPRIA)
            return VERSAO_FORMATO_ORCAMENTO;
    return 2;
}

// Um JSON quebrado que começa como orçamento está danificado; qualquer outra coisa não é um.
bool PareceOrcamento(const QByteArray& bytes) {
    const QByteArray inicio = bytes.left(512);
    return inicio.trimmed().startsWith('{') && inicio.contains("\"formato\"") &&
           inicio.contains(FORMATO_ORCAMENTO.toUtf8());
}

} // namespace

QString NomeDoArquivo(const QString& caminho) {
    return QFileInfo(caminho).fileName();
}

QByteArray EscreverOrcamento(const TOrcamento& orcamento, const TExtrasAutossalvo* extras) {
    // Uma linha do orçamento por linha de texto: legível e fácil de comparar.
    std::string texto = "{\n \"formato\": " + Dump(Utf8(FORMATO_ORCAMENTO)) +
                        ",\n \"versao\": " + std::to_string(VersaoNecessaria(orcamento)) +
                        ",\n \"programa\": " + Dump("Velquin Consulta " VELQUIN_VERSAO) +
                        ",\n \"contexto\": " + Dump(ContextoParaJson(orcamento.Contexto)) +
                        ",\n \"obra\": " + Dump(ObraParaJson(orcamento.Obra));
    if (extras) {
        Json j = Json::object();
        j["arquivo_original"] = Utf8(extras->ArquivoOriginal);
        j["alterado_em"] = Utf8(extras->AlteradoEm.toString(Qt::ISODate));
        texto += ",\n \"autossalvo\": " + Dump(j);
    }
    if (!orcamento.ItensProprios.empty())
        texto += ",\n \"itens_proprios\": " + Dump(ItensPropriosParaJson(orcamento.ItensProprios));
    if (!orcamento.ComposicoesProprias.empty())
        texto += ",\n \"composicoes_proprias\": " +
                 Dump(ComposicoesPropriasParaJson(orcamento.ComposicoesProprias));
    texto += ",\n \"linhas\": [";
    texto.reserve(texto.size() + orcamento.Linhas.size() * 220);
    bool primeira = true;
    for (const TLinhaOrcamento& linha : orcamento.Linhas) {
        texto += primeira ? "\n  " : ",\n  ";
        AcrescentarLinha(texto, linha);
        primeira = false;
    }
    texto += "\n ]\n}\n";
    return QByteArray::fromStdString(texto);
}

bool InterpretarOrcamento(const QByteArray& bytes, const QString& nome, TOrcamento& orcamento,
                          QString& mensagem, TExtrasAutossalvo* extras) {
    mensagem.clear();
    const QString naoEOrcamento =
        QStringLiteral("O arquivo %1 não é um orçamento do Velquin Consulta.").arg(nome);
    const auto danificado = [&](const QString& motivo) {
        mensagem = MensagemArquivoDanificado(nome, motivo);
        return false;
    };
    const QByteArray corpo = SemMarcaUtf8(bytes);
    // Um limite passado para a leitura ali; o que veio antes (formato e versão, na ordem que o
    // programa grava) ainda decide entre "não é orçamento", "versão mais nova" e "danificado".
    const TJsonOrcamento leitura = LerJsonOrcamento(corpo);
    const Json& raiz = leitura.Raiz;
    if (leitura.Invalido) {
        if (!PareceOrcamento(corpo)) {
            mensagem = naoEOrcamento;
            return false;
        }
        return danificado(QStringLiteral("o texto JSON está incompleto ou inválido"));
    }
    const auto formato = raiz.is_object() ? raiz.find("formato") : raiz.end();
    if (!raiz.is_object() || formato == raiz.end() || !formato->is_string() ||
        formato->get<std::string>() != Utf8(FORMATO_ORCAMENTO)) {
        if (!leitura.Defeito.isEmpty() && PareceOrcamento(corpo))
            return danificado(leitura.Defeito);
        mensagem = naoEOrcamento;
        return false;
    }
    const auto versao = raiz.find("versao");
    const bool temVersao = versao != raiz.end() && versao->is_number_integer();
    if (!temVersao || versao->get<int64_t>() < 1)
        return danificado(leitura.Defeito.isEmpty() ? QStringLiteral("sem a versão do formato")
                                                    : leitura.Defeito);
    if (versao->get<int64_t>() > VERSAO_FORMATO_ORCAMENTO) {
        mensagem = QStringLiteral("O arquivo %1 foi gravado por uma versão mais nova do Velquin "
                                  "Consulta (formato %2) e não pode ser aberto nesta versão. "
                                  "Atualize o programa para abri-lo.")
                       .arg(nome)
                       .arg(versao->get<int64_t>());
        return false;
    }
    if (!leitura.Defeito.isEmpty())
        return danificado(leitura.Defeito);
    try {
        TOrcamento lido;
        lido.Contexto = LerContexto(raiz);
        lido.Obra = LerObra(raiz);
        const Json& linhas = Membro(raiz, "linhas", QString());
        if (!linhas.is_array())
            throw TDefeito{QStringLiteral("as linhas não são uma lista")};
        if (linhas.size() > MAXIMO_LINHAS_ORCAMENTO)
            throw TDefeito{QStringLiteral("mais de 100.000 linhas")};
        lido.Linhas.reserve(linhas.size());
        for (size_t i = 0; i < linhas.size(); ++i)
            lido.Linhas.push_back(LerLinha(linhas[i], i + 1));
        if (const auto proprios = raiz.find("itens_proprios"); proprios != raiz.end()) {
            QString motivo;
            if (!LerItensPropriosJson(*proprios, lido.ItensProprios, motivo))
                throw TDefeito{motivo};
        }
        if (const auto c = raiz.find("composicoes_proprias"); c != raiz.end()) {
            QString motivo;
            if (!LerComposicoesPropriasJson(*c, lido.ItensProprios, lido.ComposicoesProprias,
                                            motivo))
                throw TDefeito{motivo};
        }
        if (extras) {
            *extras = {};
            const auto a = raiz.find("autossalvo");
            if (a != raiz.end() && a->is_object()) {
                if (const auto o = a->find("arquivo_original"); o != a->end() && o->is_string())
                    extras->ArquivoOriginal = QString::fromStdString(o->get<std::string>());
                if (const auto d = a->find("alterado_em"); d != a->end() && d->is_string())
                    extras->AlteradoEm = LerDataHora(d->get<std::string>());
            }
        }
        orcamento = std::move(lido);
        return true;
    } catch (const TDefeito& defeito) {
        return danificado(defeito.Motivo);
    }
}

bool LerArquivoOrcamento(const QString& caminho, TOrcamento& orcamento, QString& mensagem,
                         TExtrasAutossalvo* extras) {
    const QString nome = NomeDoArquivo(caminho);
    QByteArray bytes;
    if (!LerArquivoLimitado(
            caminho, TAMANHO_MAXIMO_ARQUIVO_ORCAMENTO,
            QStringLiteral("O arquivo %1 é grande demais para ser um orçamento (mais de 64 MB).")
                .arg(nome),
            bytes, mensagem))
        return false;
    return InterpretarOrcamento(bytes, nome, orcamento, mensagem, extras);
}

bool GravarArquivoOrcamento(const QString& caminho, const TOrcamento& orcamento, QString& mensagem,
                            const TExtrasAutossalvo* extras, QFileDevice::Permissions permissoes) {
    mensagem.clear();
    QString motivo;
    if (GravarArquivoAtomico(caminho, EscreverOrcamento(orcamento, extras), motivo, permissoes))
        return true;
    mensagem = MensagemFalhaGravacao(caminho);
    return false;
}

} // namespace velquin
