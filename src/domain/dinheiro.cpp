#include "domain/dinheiro.h"

#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace velquin {

namespace {

int64_t PotenciaDez(int casas) {
    int64_t p = 1;
    for (int i = 0; i < casas; ++i)
        p *= 10;
    return p;
}

// Dígitos decimais de um inteiro não negativo.
std::string Digitos(TCentavos valor) {
    if (valor == 0)
        return "0";
    std::string texto;
    while (valor > 0) {
        texto.push_back(char('0' + int(valor % 10)));
        valor /= 10;
    }
    std::reverse(texto.begin(), texto.end());
    return texto;
}

// "1234567" → "1.234.567" (ou com o separador de milhar dado; vazio: sem agrupamento).
QString Agrupar(const std::string& inteiros, QStringView milhar = u".") {
    QString saida;
    saida.reserve(qsizetype(inteiros.size() + inteiros.size() / 3));
    for (size_t i = 0; i < inteiros.size(); ++i) {
        if (i > 0 && (inteiros.size() - i) % 3 == 0)
            saida += milhar;
        saida += QLatin1Char(inteiros[i]);
    }
    return saida;
}

// A regra do arredondamento, num lugar só: o decimal "texto" (dígitos, ponto e expoente
// opcionais, sem sinal, como "19.994999" ou "1e-05") vezes 10^casas, arredondado ao inteiro
// metade para longe do zero, em "digitos" (sem zeros à esquerda; "" é zero). Só o primeiro
// algarismo descartado decide, e o valor exato do texto é o que se arredonda, uma vez.
bool ArredondarDecimal(std::string_view texto, int casas, std::string& digitos) {
    digitos.clear();
    size_t i = 0;
    int expoente = 0; // valor = digitos × 10^expoente
    while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9')
        digitos.push_back(texto[i++]);
    if (i < texto.size() && texto[i] == '.') {
        ++i;
        while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9') {
            digitos.push_back(texto[i++]);
            --expoente;
        }
    }
    if (digitos.empty())
        return false;
    if (i < texto.size() && (texto[i] == 'e' || texto[i] == 'E')) {
        ++i;
        bool negativo = false;
        if (i < texto.size() && (texto[i] == '+' || texto[i] == '-'))
            negativo = texto[i++] == '-';
        if (i >= texto.size())
            return false;
        int e = 0;
        while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9') {
            e = std::min(e * 10 + (texto[i++] - '0'), 100000);
        }
        expoente += negativo ? -e : e;
    }
    if (i != texto.size())
        return false;

    digitos.erase(0, std::min(digitos.find_first_not_of('0'), digitos.size()));
    const int deslocamento = expoente + casas;
    if (deslocamento < 0) {
        // Quando nem o primeiro algarismo descartado chega à casa de arredondamento, o valor é
        // menor que meia unidade e vira 0.
        const int64_t manter = int64_t(digitos.size()) + deslocamento;
        const bool sobe = manter >= 0 && digitos[size_t(manter)] >= '5';
        digitos.resize(size_t(std::max<int64_t>(0, manter)));
        if (sobe) {
            auto it = digitos.rbegin();
            for (; it != digitos.rend() && *it == '9'; ++it)
                *it = '0';
            if (it == digitos.rend())
                digitos.insert(digitos.begin(), '1');
            else
                ++*it;
        }
    } else if (!digitos.empty()) {
        // Um expoente absurdo não vira um texto de cem mil zeros.
        if (digitos.size() + size_t(deslocamento) > 400)
            return false;
        digitos.append(size_t(deslocamento), '0');
    }
    return true;
}

bool EhDigito(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Parte inteira com pontos de milhar: ou sem ponto nenhum, ou grupos de três depois do primeiro.
bool AgrupamentoValido(const QString& inteiros) {
    if (!inteiros.contains(QLatin1Char('.')))
        return true;
    const QStringList grupos = inteiros.split(QLatin1Char('.'));
    if (grupos.first().isEmpty() || grupos.first().size() > 3)
        return false;
    for (qsizetype i = 1; i < grupos.size(); ++i)
        if (grupos.at(i).size() != 3)
            return false;
    return true;
}

} // namespace

TCentavos DividirArredondando(TCentavos dividendo, TCentavos divisor) {
    const bool negativo = dividendo < 0;
    const TCentavos absoluto = negativo ? -dividendo : dividendo;
    TCentavos quociente = absoluto / divisor;
    if ((absoluto % divisor) * 2 >= divisor)
        ++quociente;
    return negativo ? -quociente : quociente;
}

TCentavos TotalLinha(int64_t quantidade, TPreco precoUnitario) {
    // quantidade × preço está em 10⁻¹³ real; um centavo são 10¹¹ dessas unidades.
    return DividirArredondando(TCentavos(quantidade) * precoUnitario.Bilionesimos(),
                               TCentavos(100'000'000'000LL));
}

TCentavos CentavosDoPreco(TPreco preco) {
    return TotalLinha(UNIDADE_QUANTIDADE, preco);
}

TCentavos ValorBdi(TCentavos direto, int bdi) {
    return DividirArredondando(direto * bdi, BDI_MAXIMO);
}

QString FormatarCentavos(TCentavos valor) {
    const bool negativo = valor < 0;
    const TCentavos absoluto = negativo ? -valor : valor;
    const int centavos = int(absoluto % 100);
    QString texto = Agrupar(Digitos(absoluto / 100));
    texto += QLatin1Char(',');
    texto += QLatin1Char(char('0' + centavos / 10));
    texto += QLatin1Char(char('0' + centavos % 10));
    return negativo ? QLatin1Char('-') + texto : texto;
}

QString FormatarDinheiro(TCentavos valor) {
    return QStringLiteral("R$ ") + FormatarCentavos(valor);
}

QString FormatarPreco(TPreco preco) {
    return FormatarDinheiro(CentavosDoPreco(preco));
}

QString FormatarPrecoDecimal(TPreco preco, int casas, int minimoCasas) {
    const int64_t escala = PotenciaDez(CASAS_PRECO_LIDO - casas);
    return FormatarDecimal(int64_t(DividirArredondando(preco.Bilionesimos(), escala)), casas,
                           minimoCasas);
}

QString FormatarDecimal(int64_t valor, int casas, int minimoCasas) {
    const bool negativo = valor < 0;
    const int64_t absoluto = negativo ? -valor : valor;
    const int64_t escala = PotenciaDez(casas);
    std::string fracao = Digitos(absoluto % escala);
    fracao.insert(0, size_t(casas) - fracao.size(), '0');
    while (int(fracao.size()) > minimoCasas && fracao.back() == '0')
        fracao.pop_back();
    QString texto = Agrupar(Digitos(absoluto / escala));
    if (!fracao.empty())
        texto += QLatin1Char(',') + QString::fromLatin1(fracao.data(), qsizetype(fracao.size()));
    return negativo ? QLatin1Char('-') + texto : texto;
}

double CentavosEmReais(TCentavos valor) {
    return double(valor) / 100.0;
}

double DecimalEmDouble(int64_t valor, int casas) {
    // Divisão exata de dois doubles exatos: o double mais próximo do decimal, que relê igual.
    return double(valor) / double(PotenciaDez(casas));
}

double PrecoEmDouble(TPreco preco) {
    // Acima de 2⁵³ bilionésimos (uns R$ 9 milhões) a divisão de doubles já não parte de um
    // valor exato; o texto decimal é exato, e from_chars dá o double mais próximo dele.
    double valor = 0;
    const std::string texto = TextoPrecoPonto(preco);
    std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    return valor;
}

QString FormatarValor(double valor, int casas) {
    return FormatarValor(valor, casas, u",", u".");
}

QString FormatarValor(double valor, int casas, QStringView decimal, QStringView milhar) {
    if (!std::isfinite(valor))
        return QStringLiteral("-");
    casas = std::clamp(casas, 0, 15);
    char buffer[400];
    const auto resultado =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(valor), std::chars_format::fixed);
    std::string digitos;
    ArredondarDecimal(std::string_view(buffer, size_t(resultado.ptr - buffer)), casas, digitos);
    // Um negativo que arredonda para zero não ganha sinal ("-0,00" não é um preço).
    const bool zero = digitos.empty();
    if (digitos.size() <= size_t(casas))
        digitos.insert(0, size_t(casas) + 1 - digitos.size(), '0');
    const std::string inteiros = digitos.substr(0, digitos.size() - size_t(casas));
    QString texto = (valor < 0 && !zero) ? QStringLiteral("-") : QString();
    texto += Agrupar(inteiros, milhar);
    if (casas > 0) {
        texto += decimal;
        texto += QString::fromLatin1(digitos.data() + inteiros.size(), casas);
    }
    return texto;
}

QString FormatarMoeda(double valor) {
    if (!std::isfinite(valor))
        return QStringLiteral("-");
    return QStringLiteral("R$ ") + FormatarValor(valor, 2);
}

ELeituraNumero LerNumeroBrasileiro(const QString& texto, int casas, int64_t maximo,
                                   int64_t& valor) {
    valor = 0;
    QString t = texto.trimmed();
    if (t.isEmpty())
        return ELeituraNumero::Vazio;
    bool negativo = false;
    if (t.front() == QLatin1Char('-') || t.front() == QChar(0x2212)) {
        negativo = true;
        t = t.mid(1).trimmed();
    }
    const qsizetype virgula = t.indexOf(QLatin1Char(','));
    if (virgula != t.lastIndexOf(QLatin1Char(',')))
        return ELeituraNumero::Invalido;
    const QString inteiros = virgula < 0 ? t : t.left(virgula);
    const QString fracao = virgula < 0 ? QString() : t.mid(virgula + 1);
    const QString soDigitos = QString(inteiros).remove(QLatin1Char('.'));
    if (soDigitos.isEmpty() && fracao.isEmpty())
        return ELeituraNumero::Invalido;
    for (const QString* parte : {&soDigitos, &fracao})
        for (const QChar c : *parte)
            if (!EhDigito(c))
                return ELeituraNumero::Invalido;
    if (!AgrupamentoValido(inteiros)) {
        // "12.5": ponto onde caberia a vírgula; dizer isso é mais útil que "inválido".
        return virgula < 0 && inteiros.count(QLatin1Char('.')) == 1 ? ELeituraNumero::PontoDecimal
                                                                    : ELeituraNumero::Invalido;
    }
    if (virgula >= 0 && fracao.isEmpty())
        return ELeituraNumero::Invalido;
    if (negativo)
        return ELeituraNumero::Negativo;
    if (fracao.size() > casas)
        return ELeituraNumero::CasasDemais;

    const int64_t escala = PotenciaDez(casas);
    int64_t inteiro = 0;
    for (const QChar c : soDigitos) {
        inteiro = inteiro * 10 + (c.unicode() - '0');
        if (inteiro > maximo / escala + 1)
            return ELeituraNumero::Grande;
    }
    int64_t parteFracao = 0;
    for (int i = 0; i < casas; ++i)
        parteFracao = parteFracao * 10 + (i < fracao.size() ? fracao.at(i).unicode() - '0' : 0);
    const int64_t total = inteiro * escala + parteFracao;
    if (total > maximo)
        return ELeituraNumero::Grande;
    valor = total;
    return ELeituraNumero::Ok;
}

bool LerQuantidade(const QString& texto, int64_t& quantidade, QString& mensagem) {
    mensagem.clear();
    switch (LerNumeroBrasileiro(texto, CASAS_QUANTIDADE, QUANTIDADE_MAXIMA, quantidade)) {
    case ELeituraNumero::Ok:
        return true;
    case ELeituraNumero::Vazio:
        mensagem = QStringLiteral("Informe a quantidade.");
        break;
    case ELeituraNumero::Negativo:
        mensagem = QStringLiteral("A quantidade não pode ser negativa.");
        break;
    case ELeituraNumero::CasasDemais:
        mensagem = QStringLiteral("A quantidade aceita no máximo 4 casas decimais.");
        break;
    case ELeituraNumero::PontoDecimal:
        mensagem = QStringLiteral("Quantidade inválida: \"%1\". O separador decimal é a vírgula "
                                  "(por exemplo, 12,5).")
                       .arg(texto.trimmed());
        break;
    case ELeituraNumero::Grande:
        mensagem = QStringLiteral("A quantidade máxima é 1.000.000.000.");
        break;
    case ELeituraNumero::Invalido:
        mensagem = QStringLiteral("Quantidade inválida: \"%1\". Informe um número, com vírgula "
                                  "nas casas decimais (por exemplo, 12,5).")
                       .arg(texto.trimmed().left(40));
        break;
    }
    return false;
}

bool LerBdi(const QString& texto, int& bdi, QString& mensagem) {
    mensagem.clear();
    int64_t valor = 0;
    const ELeituraNumero leitura = LerNumeroBrasileiro(texto, 2, BDI_MAXIMO, valor);
    if (leitura == ELeituraNumero::Ok) {
        bdi = int(valor);
        return true;
    }
    mensagem = QStringLiteral("BDI inválido: \"%1\". Informe uma porcentagem de 0 a 100, com até "
                              "duas casas decimais (por exemplo, 25,50).")
                   .arg(texto.trimmed().left(40));
    return false;
}

bool LerDecimalPonto(std::string_view texto, int casas, int64_t maximo, int64_t& valor) {
    valor = 0;
    std::string digitos;
    if (!ArredondarDecimal(texto, casas, digitos) || digitos.size() > 19)
        return false;
    TCentavos lido = 0;
    for (const char c : digitos)
        lido = lido * 10 + (c - '0');
    if (lido > maximo)
        return false;
    valor = int64_t(lido);
    return true;
}

namespace {

// O caminho curto de um double positivo: se um inteiro n dividido por 10^casas dá o próprio
// double, o texto mais curto dele é n com as casas (abaixo de 2^50, dois múltiplos de 10^-casas
// nunca caem no intervalo de um double), e arredondar nas casas não muda nada. Fora disso (mais
// casas, número enorme, zero, negativo), false: vale o texto mais curto.
bool LerDoubleExato(double d, int casas, int64_t maximo, int64_t& saida) {
    constexpr double LIMITE = double(int64_t(1) << 50);
    const double escala = double(PotenciaDez(casas));
    const double escalado = d * escala;
    if (!(d > 0) || !(escalado < LIMITE))
        return false;
    const double n = std::nearbyint(escalado);
    if (n / escala != d || int64_t(n) > maximo)
        return false;
    saida = int64_t(n);
    return true;
}

} // namespace

bool LerDecimalJson(const Json& valor, int casas, int64_t maximo, int64_t& saida) {
    saida = 0;
    // A quantidade e os preços de cada linha de um arquivo: 300 000 números em 100 000 linhas.
    if (valor.is_number_float() && LerDoubleExato(valor.get<double>(), casas, maximo, saida))
        return true;
    if (valor.is_number()) {
        // O texto decimal mais curto do número (o mesmo que o JSON escreveu), sem alocar.
        char texto[64];
        std::to_chars_result fim{};
        if (valor.is_number_float()) {
            const double d = valor.get<double>();
            if (!std::isfinite(d))
                return false;
            fim = std::to_chars(texto, texto + sizeof texto, d);
        } else if (valor.is_number_unsigned()) {
            fim = std::to_chars(texto, texto + sizeof texto, valor.get<uint64_t>());
        } else {
            fim = std::to_chars(texto, texto + sizeof texto, valor.get<int64_t>());
        }
        if (fim.ec != std::errc())
            return false;
        return LerDecimalPonto(std::string_view(texto, size_t(fim.ptr - texto)), casas, maximo,
                               saida);
    }
    if (valor.is_string()) {
        const QString texto = QString::fromStdString(valor.get<std::string>()).trimmed();
        return LerDecimalPonto(texto.toStdString(), casas, maximo, saida);
    }
    return false;
}

namespace {

// Com as casas fixas, a divisão pela escala vira multiplicação: a gravação escreve três números
// por linha (a quantidade em 4 casas, os preços em 9), 300 000 num orçamento grande.
template <int CASAS> char* EscreverComCasas(char* destino, uint64_t absoluto) {
    constexpr uint64_t ESCALA = [] {
        uint64_t p = 1;
        for (int i = 0; i < CASAS; ++i)
            p *= 10;
        return p;
    }();
    destino = std::to_chars(destino, destino + 20, absoluto / ESCALA).ptr;
    uint64_t fracao = absoluto % ESCALA;
    if (fracao == 0)
        return destino;
    // Os algarismos da fração com os zeros da frente, sem os do fim.
    // Os zeros do fim de quatro em quatro primeiro: um preço de 4 casas guardado em 9 tem cinco.
    int n = CASAS;
    while (fracao % 10000 == 0) {
        fracao /= 10000;
        n -= 4;
    }
    while (fracao % 10 == 0) {
        fracao /= 10;
        --n;
    }
    *destino++ = '.';
    for (int i = n - 1; i >= 0; --i) {
        destino[i] = char('0' + fracao % 10);
        fracao /= 10;
    }
    return destino + n;
}

template <int... CASAS>
char* EscreverComCasas(char* destino, uint64_t absoluto, int casas,
                       std::integer_sequence<int, CASAS...>) {
    char* fim = nullptr;
    // O primeiro CASAS igual a casas escreve; os outros nem são avaliados.
    static_cast<void>(
        ((casas == CASAS ? (fim = EscreverComCasas<CASAS>(destino, absoluto), true) : false) ||
         ...));
    return fim;
}

} // namespace

char* EscreverDecimalPonto(char* destino, int64_t valor, int casas) {
    const bool negativo = valor < 0;
    const uint64_t absoluto = negativo ? 0 - uint64_t(valor) : uint64_t(valor);
    if (negativo)
        *destino++ = '-';
    return EscreverComCasas(destino, absoluto, casas, std::make_integer_sequence<int, 19>());
}

std::string TextoDecimalPonto(int64_t valor, int casas) {
    char texto[TAMANHO_MAXIMO_DECIMAL_PONTO];
    return std::string(texto, EscreverDecimalPonto(texto, valor, casas));
}

Json DecimalParaJson(int64_t valor, int casas) {
    if (valor % PotenciaDez(casas) == 0)
        return valor / PotenciaDez(casas);
    return DecimalEmDouble(valor, casas);
}

bool LerPrecoPonto(std::string_view texto, TPreco& preco) {
    int64_t lido = 0;
    if (!LerDecimalPonto(texto, CASAS_PRECO_LIDO, PRECO_MAXIMO_LIDO.Bilionesimos(), lido))
        return false;
    preco = TPreco::DeBilionesimos(lido);
    return true;
}

bool LerPrecoJson(const Json& valor, TPreco& preco) {
    int64_t lido = 0;
    if (!LerDecimalJson(valor, CASAS_PRECO_LIDO, PRECO_MAXIMO_LIDO.Bilionesimos(), lido))
        return false;
    preco = TPreco::DeBilionesimos(lido);
    return true;
}

std::string TextoPrecoPonto(TPreco preco) {
    return TextoDecimalPonto(preco.Bilionesimos(), CASAS_PRECO_LIDO);
}

Json PrecoParaJson(TPreco preco) {
    if (preco.Bilionesimos() % PotenciaDez(CASAS_PRECO_LIDO) == 0)
        return preco.Bilionesimos() / PotenciaDez(CASAS_PRECO_LIDO);
    return PrecoEmDouble(preco);
}

} // namespace velquin
