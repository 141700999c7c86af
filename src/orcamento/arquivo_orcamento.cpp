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
#include <QStringView>
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// Escrita no fim do buffer por um ponteiro: o espaço do pior caso é aberto de uma vez e o buffer
// volta ao tamanho escrito no fim. É o que a gravação e o autossalvo fazem a cada linha das
// 100 000; anexar pedaço a pedaço custava mais que gravar os bytes.
class TEscrita {
public:
    TEscrita(QByteArray& saida, qsizetype maximo) : FSaida(saida) {
        const qsizetype antes = saida.size();
        saida.resize(antes + maximo);
        FCursor = saida.data() + antes;
    }
    ~TEscrita() { FSaida.resize(FCursor - FSaida.constData()); }
    TEscrita(const TEscrita&) = delete;
    TEscrita& operator=(const TEscrita&) = delete;

    // O pior caso de um texto: 6 bytes por unidade UTF-16 (o "\u00XX") e as aspas.
    static qsizetype MaximoTexto(QStringView texto) { return 2 + 6 * texto.size(); }

    void Bytes(std::string_view bytes) {
        std::memcpy(FCursor, bytes.data(), bytes.size());
        FCursor += bytes.size();
    }
    void Decimal(int64_t valor, int casas) {
        FCursor = EscreverDecimalPonto(FCursor, valor, casas);
    }
    // Uma cadeia como texto JSON: aspas, barra invertida e controles escapados; o resto em UTF-8,
    // e um substituto solto vira '?', como no toUtf8() do Qt.
    void Texto(QStringView texto);
    void Membro(std::string_view nome, QStringView texto) {
        Bytes(",\"");
        Bytes(nome);
        Bytes("\":");
        Texto(texto);
    }

private:
    QByteArray& FSaida;
    char* FCursor = nullptr;
};

void TEscrita::Texto(QStringView texto) {
    static constexpr char HEXA[] = "0123456789abcdef";
    char* o = FCursor;
    *o++ = '"';
    const char16_t* p = texto.utf16();
    const char16_t* const fim = p + texto.size();
    while (p < fim) {
#ifdef __SSE2__
        // Texto comum (ASCII sem aspas, barra nem controle), quase tudo numa descrição: 8
        // unidades de uma vez, sem um desvio por caractere.
        while (fim - p >= 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i naoAscii = _mm_and_si128(v, _mm_set1_epi16(short(0xFF80)));
            const __m128i ruins =
                _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi16(naoAscii, _mm_setzero_si128()),
                                          _mm_cmplt_epi16(naoAscii, _mm_setzero_si128())),
                             _mm_or_si128(_mm_cmplt_epi16(v, _mm_set1_epi16(0x20)),
                                          _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16('"')),
                                                       _mm_cmpeq_epi16(v, _mm_set1_epi16('\\')))));
            if (_mm_movemask_epi8(ruins) != 0)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(v, v));
            p += 8;
            o += 8;
        }
        if (p == fim)
            break;
#endif
        const char16_t c = *p++;
        if (c < 0x80) {
            if (c >= 0x20 && c != '"' && c != '\\') {
                *o++ = char(c);
                continue;
            }
            *o++ = '\\';
            switch (c) {
            case '"':
                *o++ = '"';
                break;
            case '\\':
                *o++ = '\\';
                break;
            case '\n':
                *o++ = 'n';
                break;
            case '\r':
                *o++ = 'r';
                break;
            case '\t':
                *o++ = 't';
                break;
            default:
                *o++ = 'u';
                *o++ = '0';
                *o++ = '0';
                *o++ = HEXA[c >> 4];
                *o++ = HEXA[c & 0xF];
            }
        } else if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && p < fim && QChar::isLowSurrogate(*p)) {
            const char32_t u = QChar::surrogateToUcs4(c, *p++);
            *o++ = char(0xF0 | (u >> 18));
            *o++ = char(0x80 | ((u >> 12) & 0x3F));
            *o++ = char(0x80 | ((u >> 6) & 0x3F));
            *o++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            *o++ = '?';
        } else {
            *o++ = char(0xE0 | (c >> 12));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
            *o++ = char(0x80 | (c & 0x3F));
        }
    }
    *o++ = '"';
    FCursor = o;
}

// O texto até o limite que a leitura aceita, sem partir um par de substitutos: o que o programa
// grava ele sempre abre, mesmo quando o serviço mandou uma descrição maior que a janela mostra.
QStringView NoLimite(const QString& texto, qsizetype maximo) {
    if (texto.size() <= maximo)
        return texto;
    return QStringView(texto).left(texto.at(maximo - 1).isHighSurrogate() ? maximo - 1 : maximo);
}

// Uma linha do orçamento como objeto JSON compacto, escrito à mão: é o que a gravação e o
// autossalvo fazem 100 000 vezes, e montar um Json por linha custaria o triplo.
// "antes" vai na frente dela (a vírgula e a quebra da linha anterior).
void AcrescentarLinha(QByteArray& saida, std::string_view antes, const TLinhaOrcamento& linha) {
    static const std::array<std::string, QUANTIDADE_REGIMES> campos = [] {
        std::array<std::string, QUANTIDADE_REGIMES> nomes;
        for (size_t r = 0; r < nomes.size(); ++r)
            nomes[r] = ",\"" + Regimes().at(qsizetype(r)).CampoPreco.toStdString() + "\":";
        return nomes;
    }();
    // Nomes, números e marcas cabem nisto com folga; os textos entram pelo pior caso deles.
    constexpr qsizetype FIXO = 160 + (QUANTIDADE_REGIMES + 1) * TAMANHO_MAXIMO_DECIMAL_PONTO;
    const QStringView descricao = NoLimite(linha.Descricao, TAMANHO_MAXIMO_DESCRICAO);
    if (linha.EhEtapa()) {
        TEscrita e(saida, FIXO + TEscrita::MaximoTexto(descricao));
        e.Bytes(antes);
        e.Bytes("{\"tipo\":\"");
        e.Bytes(TIPO_ETAPA);
        e.Bytes("\"");
        e.Membro("descricao", descricao);
        e.Bytes("}");
        return;
    }
    const QStringView unidade = NoLimite(linha.Unidade, TAMANHO_MAXIMO_UNIDADE);
    TEscrita e(saida, FIXO + TEscrita::MaximoTexto(linha.TipoItem) +
                          TEscrita::MaximoTexto(linha.Codigo) + TEscrita::MaximoTexto(descricao) +
                          TEscrita::MaximoTexto(unidade) + TEscrita::MaximoTexto(linha.Expressao) +
                          TEscrita::MaximoTexto(linha.Observacao));
    e.Bytes(antes);
    e.Bytes("{\"tipo\":");
    e.Texto(linha.TipoItem);
    e.Membro("codigo", linha.Codigo);
    e.Membro("descricao", descricao);
    e.Membro("unidade", unidade);
    e.Bytes(",\"quantidade\":");
    e.Decimal(linha.Quantidade, CASAS_QUANTIDADE);
    for (size_t r = 0; r < linha.Precos.size(); ++r) {
        e.Bytes(campos[r]);
        // O preço como veio, com as casas que tiver (até 9).
        if (linha.Precos[r])
            e.Decimal(linha.Precos[r]->Bilionesimos(), CASAS_PRECO_LIDO);
        else
            e.Bytes("null");
    }
    if (linha.Fornecimento)
        e.Bytes(",\"fornecimento\":true");
    // Membros opcionais: só aparecem quando há o que guardar, e quem não os conhece os ignora.
    if (!linha.Expressao.isEmpty())
        e.Membro("expressao", linha.Expressao);
    if (!linha.Observacao.isEmpty())
        e.Membro("observacao", linha.Observacao);
    e.Bytes("}");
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

// Onde está o valor, para o motivo de uma recusa ("linha 3: ", "contexto "): o da linha só é
// montado quando há recusa, e a leitura passa por ele em cada uma das 100 000 linhas.
class TOnde {
public:
    TOnde(const QString& texto) : FTexto(&texto) {}
    explicit TOnde(size_t linha) : FLinha(linha) {}
    operator QString() const { return FTexto ? *FTexto : QStringLiteral("linha %1: ").arg(FLinha); }

private:
    const QString* FTexto = nullptr;
    size_t FLinha = 0;
};

QString operator+(const TOnde& onde, const QString& texto) {
    return QString(onde) + texto;
}

// O membro "nome" já procurado ("valor", nullptr quando falta).
const Json& Exigir(const Json* valor, const char* nome, const TOnde& onde) {
    if (!valor)
        throw TDefeito{
            QStringLiteral("%1sem o campo \"%2\"").arg(QString(onde), QLatin1String(nome))};
    return *valor;
}

QString TextoDe(const Json* membro, const char* nome, const TOnde& onde) {
    const Json& valor = Exigir(membro, nome, onde);
    if (!valor.is_string())
        throw TDefeito{QStringLiteral("%1o campo \"%2\" não é um texto")
                           .arg(QString(onde), QLatin1String(nome))};
    // Sem copiar o texto da árvore antes de convertê-lo: 400 000 textos num orçamento grande.
    return QString::fromStdString(valor.get_ref<const std::string&>());
}

// Texto opcional: ausente ou null fica vazio. O tamanho já foi conferido na leitura do JSON.
QString TextoOpcionalDe(const Json* membro, const char* nome, const TOnde& onde) {
    if (!membro || membro->is_null())
        return {};
    return TextoDe(membro, nome, onde);
}

const Json* Achar(const Json& objeto, const char* nome) {
    const auto it = objeto.find(nome);
    return it == objeto.end() ? nullptr : &*it;
}

const Json& Membro(const Json& objeto, const char* nome, const TOnde& onde) {
    return Exigir(Achar(objeto, nome), nome, onde);
}

QString Texto(const Json& objeto, const char* nome, const TOnde& onde) {
    return TextoDe(Achar(objeto, nome), nome, onde);
}

// Os membros de uma linha, achados numa passada só pelo objeto e na ordem em que o programa os
// grava (cada nome costuma ser o seguinte do anterior): procurar cada um de novo percorria as
// 100 000 linhas de um orçamento grande uma dúzia de vezes. Membro repetido não existe na árvore
// (o último valor fica no lugar do primeiro), e um desconhecido é ignorado, como antes.
enum ECampoLinha : size_t {
    CampoTipo,
    CampoCodigo,
    CampoDescricao,
    CampoUnidade,
    CampoQuantidade,
    CampoPreco, // um por regime, nesta ordem
    CampoFornecimento = CampoPreco + size_t(QUANTIDADE_REGIMES),
    CampoExpressao,
    CampoObservacao,
    QUANTIDADE_CAMPOS_LINHA,
};

const std::array<std::string, QUANTIDADE_CAMPOS_LINHA>& NomesCamposLinha() {
    static const std::array<std::string, QUANTIDADE_CAMPOS_LINHA> nomes = [] {
        std::array<std::string, QUANTIDADE_CAMPOS_LINHA> n;
        n[CampoTipo] = "tipo";
        n[CampoCodigo] = "codigo";
        n[CampoDescricao] = "descricao";
        n[CampoUnidade] = "unidade";
        n[CampoQuantidade] = "quantidade";
        for (size_t r = 0; r < size_t(QUANTIDADE_REGIMES); ++r)
            n[CampoPreco + r] = Regimes().at(qsizetype(r)).CampoPreco.toStdString();
        n[CampoFornecimento] = "fornecimento";
        n[CampoExpressao] = "expressao";
        n[CampoObservacao] = "observacao";
        return n;
    }();
    return nomes;
}

class TCamposLinha {
public:
    explicit TCamposLinha(const Json& objeto) {
        const auto& nomes = NomesCamposLinha();
        size_t proximo = 0;
        for (const auto& [chave, valor] : objeto.get_ref<const Json::object_t&>()) {
            for (size_t k = 0; k < QUANTIDADE_CAMPOS_LINHA; ++k) {
                const size_t campo = (proximo + k) % QUANTIDADE_CAMPOS_LINHA;
                if (nomes[campo] == chave) {
                    FValores[campo] = &valor;
                    proximo = campo + 1;
                    break;
                }
            }
        }
    }
    const Json* operator[](ECampoLinha campo) const { return FValores[campo]; }
    static const char* Nome(ECampoLinha campo) { return NomesCamposLinha()[campo].c_str(); }
    const Json& Exigido(ECampoLinha campo, const TOnde& onde) const {
        return Exigir(FValores[campo], Nome(campo), onde);
    }
    QString Texto(ECampoLinha campo, const TOnde& onde) const {
        return TextoDe(FValores[campo], Nome(campo), onde);
    }
    QString TextoOpcional(ECampoLinha campo, const TOnde& onde) const {
        return TextoOpcionalDe(FValores[campo], Nome(campo), onde);
    }

private:
    std::array<const Json*, QUANTIDADE_CAMPOS_LINHA> FValores{};
};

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

// A conta guardada tem de dar a quantidade guardada: uma memória que não bate não se mostra.
void LerMemoriaDeCalculo(const TCamposLinha& j, const TOnde& onde, TLinhaOrcamento& linha) {
    linha.Expressao = j.TextoOpcional(CampoExpressao, onde);
    linha.Observacao = j.TextoOpcional(CampoObservacao, onde);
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

TLinhaOrcamento LerLinha(const Json& objeto, size_t numero) {
    const TOnde onde(numero);
    if (!objeto.is_object())
        throw TDefeito{onde + QStringLiteral("não é um objeto")};
    const TCamposLinha j(objeto);
    const QString tipo = j.Texto(CampoTipo, onde);
    if (tipo == QLatin1String(TIPO_ETAPA))
        return NovaEtapa(j.Texto(CampoDescricao, onde));
    const bool proprio = tipo == TIPO_PROPRIO || tipo == TIPO_COMPOSICAO_PROPRIA;
    if (tipo != TIPO_INSUMO && tipo != TIPO_COMPOSICAO && !proprio)
        throw TDefeito{onde + QStringLiteral("tipo desconhecido \"%1\"").arg(tipo.left(20))};
    TLinhaOrcamento linha;
    linha.TipoItem = tipo;
    linha.Codigo = j.Texto(CampoCodigo, onde);
    const bool codigoValido =
        proprio ? NormalizarCodigoProprio(linha.Codigo) == linha.Codigo : SoDigitos(linha.Codigo);
    if (!codigoValido)
        throw TDefeito{onde + QStringLiteral("código inválido \"%1\"").arg(linha.Codigo.left(20))};
    linha.Descricao = j.Texto(CampoDescricao, onde);
    linha.Unidade = j.Texto(CampoUnidade, onde);
    if (!LerDecimalJson(j.Exigido(CampoQuantidade, onde), CASAS_QUANTIDADE, QUANTIDADE_MAXIMA,
                        linha.Quantidade))
        throw TDefeito{onde + QStringLiteral("quantidade inválida")};
    for (size_t r = 0; r < linha.Precos.size(); ++r) {
        const auto campo = ECampoLinha(CampoPreco + r);
        const Json* valor = j[campo];
        if (!valor || valor->is_null())
            continue;
        TPreco preco;
        if (!LerPrecoJson(*valor, preco))
            throw TDefeito{onde + QStringLiteral("preço inválido em \"%1\"")
                                      .arg(QString::fromStdString(TCamposLinha::Nome(campo)))};
        linha.Precos[r] = preco;
    }
    const Json* fornecimento = j[CampoFornecimento];
    if (fornecimento && !fornecimento->is_boolean())
        throw TDefeito{onde + QStringLiteral("\"fornecimento\" não é verdadeiro nem falso")};
    linha.Fornecimento = fornecimento && fornecimento->get<bool>();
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

void AcrescentarLinhaOrcamento(QByteArray& saida, std::string_view antes,
                               const TLinhaOrcamento& linha) {
    AcrescentarLinha(saida, antes, linha);
}

bool InterpretarLinhaOrcamento(const Json& objeto, size_t numero, TLinhaOrcamento& linha,
                               QString& motivo) {
    try {
        linha = LerLinha(objeto, numero);
        return true;
    } catch (const TDefeito& defeito) {
        motivo = defeito.Motivo;
        return false;
    }
}

QString NomeDoArquivo(const QString& caminho) {
    return QFileInfo(caminho).fileName();
}

namespace {

// A gravação manda o texto ao arquivo cada vez que ele passa disto: 100 000 linhas vão com um
// buffer de 256 KB reaproveitado (que fica no cache do processador), não com os seus 22 MB
// montados antes (páginas novas a cada gravação custavam mais que escrevê-las).
constexpr qsizetype PEDACO_GRAVACAO = 256 * 1024;

// O texto do arquivo em "texto"; com "descarregar", os pedaços vão para ele e "texto" termina
// vazio. False quando um pedaço não foi gravado.
bool MontarOrcamento(const TOrcamento& orcamento, const TExtrasAutossalvo* extras,
                     QByteArray& texto, const TGravarPedaco* descarregar) {
    // Uma linha do orçamento por linha de texto: legível e fácil de comparar.
    std::string cabeca = "{\n \"formato\": " + Dump(Utf8(FORMATO_ORCAMENTO)) +
                         ",\n \"versao\": " + std::to_string(VersaoNecessaria(orcamento)) +
                         ",\n \"programa\": " + Dump("Velquin Consulta " VELQUIN_VERSAO) +
                         ",\n \"contexto\": " + Dump(ContextoParaJson(orcamento.Contexto)) +
                         ",\n \"obra\": " + Dump(ObraParaJson(orcamento.Obra));
    if (extras) {
        Json j = Json::object();
        j["arquivo_original"] = Utf8(extras->ArquivoOriginal);
        j["alterado_em"] = Utf8(extras->AlteradoEm.toString(Qt::ISODate));
        if (!extras->Diario.isEmpty())
            j["diario"] = Utf8(extras->Diario);
        cabeca += ",\n \"autossalvo\": " + Dump(j);
    }
    if (!orcamento.ItensProprios.empty())
        cabeca += ",\n \"itens_proprios\": " + Dump(ItensPropriosParaJson(orcamento.ItensProprios));
    if (!orcamento.ComposicoesProprias.empty())
        cabeca += ",\n \"composicoes_proprias\": " +
                  Dump(ComposicoesPropriasParaJson(orcamento.ComposicoesProprias));
    cabeca += ",\n \"linhas\": [";
    // Um buffer só, do tamanho provável do arquivo (ou do pedaço): as linhas são escritas no fim
    // dele.
    const qsizetype provavel = qsizetype(cabeca.size() + orcamento.Linhas.size() * 240 + 16);
    texto.reserve(descarregar ? std::min(provavel, PEDACO_GRAVACAO + 64 * 1024) : provavel);
    texto.append(cabeca.data(), qsizetype(cabeca.size()));
    bool primeira = true;
    for (const TLinhaOrcamento& linha : orcamento.Linhas) {
        AcrescentarLinha(texto, primeira ? "\n  " : ",\n  ", linha);
        primeira = false;
        if (descarregar && texto.size() >= PEDACO_GRAVACAO) {
            if (!(*descarregar)(texto))
                return false;
            texto.resize(0);
        }
    }
    texto += "\n ]\n}\n";
    if (!descarregar)
        return true;
    const bool gravou = (*descarregar)(texto);
    texto.clear();
    return gravou;
}

} // namespace

QByteArray EscreverOrcamento(const TOrcamento& orcamento, const TExtrasAutossalvo* extras) {
    QByteArray texto;
    MontarOrcamento(orcamento, extras, texto, nullptr);
    return texto;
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
    TJsonOrcamento leitura = LerJsonOrcamento(corpo);
    Json& raiz = leitura.Raiz;
    if (!ConferirFormatoArquivo(
            raiz, leitura.Invalido, leitura.Defeito,
            {FORMATO_ORCAMENTO, VERSAO_FORMATO_ORCAMENTO, naoEOrcamento, PareceOrcamento(corpo)},
            nome, mensagem))
        return false;
    try {
        TOrcamento lido;
        lido.Contexto = LerContexto(raiz);
        lido.Obra = LerObra(raiz);
        Membro(raiz, "linhas", QString());
        Json& linhas = *raiz.find("linhas");
        if (!linhas.is_array())
            throw TDefeito{QStringLiteral("as linhas não são uma lista")};
        if (linhas.size() > MAXIMO_LINHAS_ORCAMENTO)
            throw TDefeito{QStringLiteral("mais de 100.000 linhas")};
        lido.Linhas.reserve(linhas.size());
        for (size_t i = 0; i < linhas.size(); ++i) {
            lido.Linhas.push_back(LerLinha(linhas[i], i + 1));
            // A árvore da linha sai logo depois de lida: a memória dela serve aos textos das
            // seguintes, ainda no cache, em vez de voltar toda ao fim, espalhada entre eles.
            linhas[i] = nullptr;
        }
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
                if (const auto d = a->find("diario"); d != a->end() && d->is_string())
                    extras->Diario = QString::fromStdString(d->get<std::string>());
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
    const auto escrever = [&](const TGravarPedaco& gravar) {
        QByteArray texto;
        return MontarOrcamento(orcamento, extras, texto, &gravar);
    };
    if (GravarArquivoAtomico(caminho, escrever, motivo, permissoes))
        return true;
    mensagem = MensagemFalhaGravacao(caminho);
    return false;
}

} // namespace velquin
