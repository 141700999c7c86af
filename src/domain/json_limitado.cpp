#include "domain/json_limitado.h"

namespace velquin {

namespace {

// O montador de árvore do próprio Json::parse, com a conta dos níveis e o vigia à frente de
// cada valor: um valor recusado nem chega à árvore. Depois de uma recusa o texto continua a ser
// lido até o fim, sem montar nada, porque um texto que não é JSON diz isso antes de qualquer
// limite (como quando a leitura inteira vinha primeiro).
class TMontadorLimitado {
public:
    TMontadorLimitado(Json& destino, IVigiaJson* vigia) : FArvore(destino), FVigia(vigia) {}

    bool null() { return Vigiar(ETipoValorJson::Simples) || FArvore.null(); }
    bool boolean(bool v) { return Vigiar(ETipoValorJson::Simples) || FArvore.boolean(v); }
    bool number_integer(Json::number_integer_t v) {
        return Vigiar(ETipoValorJson::Simples) || FArvore.number_integer(v);
    }
    bool number_unsigned(Json::number_unsigned_t v) {
        return Vigiar(ETipoValorJson::Simples) || FArvore.number_unsigned(v);
    }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return Vigiar(ETipoValorJson::Simples) || FArvore.number_float(v, s);
    }
    bool string(Json::string_t& v) {
        return Vigiar(ETipoValorJson::Texto, &v) || FArvore.string(v);
    }
    bool binary(Json::binary_t& v) { return FArvore.binary(v); }
    bool key(Json::string_t& v) {
        if (!FRecusado && FVigia && !FVigia->Chave(FNivel, v))
            FRecusado = true;
        return FRecusado || FArvore.key(v);
    }
    bool start_object(std::size_t n) {
        const bool fora = Vigiar(ETipoValorJson::Objeto);
        return Descer() && (fora || FArvore.start_object(n));
    }
    bool end_object() {
        --FNivel;
        return FRecusado || FArvore.end_object();
    }
    bool start_array(std::size_t n) {
        const bool fora = Vigiar(ETipoValorJson::Lista);
        return Descer() && (fora || FArvore.start_array(n));
    }
    bool end_array() {
        --FNivel;
        return FRecusado || FArvore.end_array();
    }
    // Lança a mesma exceção que Json::parse lançaria.
    template <class Excecao>
    bool parse_error(std::size_t posicao, const std::string& trecho, const Excecao& erro) {
        return FArvore.parse_error(posicao, trecho, erro);
    }

    bool Recusado() const { return FRecusado; }

private:
    // true quando o valor fica fora da árvore: recusado agora ou depois de uma recusa.
    bool Vigiar(ETipoValorJson tipo, const std::string* texto = nullptr) {
        if (!FRecusado && FVigia && !FVigia->Valor(FNivel, tipo, texto))
            FRecusado = true;
        return FRecusado;
    }
    // false para a leitura na hora.
    bool Descer() { return ++FNivel <= PROFUNDIDADE_MAXIMA_JSON; }

    nlohmann::detail::json_sax_dom_parser<Json> FArvore;
    IVigiaJson* FVigia;
    int FNivel = 0;
    bool FRecusado = false;
};

} // namespace

EResultadoJson LerJsonLimitado(const QByteArray& texto, Json& destino, IVigiaJson* vigia,
                               std::string* erro) {
    destino = Json();
    TMontadorLimitado montador(destino, vigia);
    try {
        if (!Json::sax_parse(texto.cbegin(), texto.cend(), &montador))
            return EResultadoJson::FundoDemais;
    } catch (const Json::exception& e) {
        if (erro)
            *erro = e.what();
        return EResultadoJson::Invalido;
    }
    return montador.Recusado() ? EResultadoJson::Recusado : EResultadoJson::Lido;
}

} // namespace velquin
