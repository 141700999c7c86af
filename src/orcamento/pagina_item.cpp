/*
 * Reads a JSON page as a stream of events and extracts the record of one item. LerItemDaPagina
 * runs the parser, whose callbacks in TLeitor track the nesting depth and whether the "dados" list
 * is open. key() chooses the field, Valor() stores the next simple value in FAtual, and
 * end_object() compares the finished record with the wanted code and converts it on a match.
 * Parsing goes on after a match, so broken text further down still disqualifies the page.
 */
#include "orcamento/pagina_item.h"

#include "domain/codigos.h"
#include "domain/dinheiro.h"

#include <array>
#include <optional>

namespace velquin {

namespace {

// Profundidades: 1 dentro da raiz, 2 dentro de "dados", 3 dentro de um registro.
// Membro de um registro que interessa; os preços são CAMPO_PRECO + regime.
enum ECampo { CAMPO_OUTRO, CAMPO_CODIGO, CAMPO_NOME, CAMPO_DESCRICAO, CAMPO_UNIDADE, CAMPO_PRECO };

// Classifies a member name. regime is written only when the result is CAMPO_PRECO; otherwise it
// keeps its earlier value. The price names are built once, in the order of Regimes(), so the index
// found here also serves as the index into the price arrays.
ECampo Campo(const std::string& chave, int& regime) {
    static const std::array<std::string, QUANTIDADE_REGIMES> precos = [] {
        std::array<std::string, QUANTIDADE_REGIMES> nomes;
        for (size_t r = 0; r < nomes.size(); ++r)
            nomes[r] = Regimes().at(qsizetype(r)).CampoPreco.toStdString();
        return nomes;
    }();
    if (chave == "codigo")
        return CAMPO_CODIGO;
    if (chave == "nome")
        return CAMPO_NOME;
    if (chave == "descricao")
        return CAMPO_DESCRICAO;
    if (chave == "unidade")
        return CAMPO_UNIDADE;
    for (size_t r = 0; r < precos.size(); ++r)
        if (chave == precos[r]) {
            regime = int(r);
            return CAMPO_PRECO;
        }
    return CAMPO_OUTRO;
}

class TLeitor : public nlohmann::json_sax<Json> {
public:
    // The item's type decides which member supplies the description: "descricao" for a
    // composition, "nome" for anything else. The other one is recognised but dropped.
    TLeitor(const TItemCatalogo& item)
        : FCodigo(item.Codigo.toStdString()),
          FCampoDescricao(item.Tipo == TIPO_COMPOSICAO ? CAMPO_DESCRICAO : CAMPO_NOME) {}

    bool RaizObjeto = false;
    bool ComLista = false;
    bool Achou = false;
    TRegistroItem Registro;

    bool null() override { return Valor(std::nullopt); }
    bool boolean(bool) override { return Valor(std::nullopt); }
    bool number_integer(number_integer_t v) override { return Valor(std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Valor(std::to_string(v)); }
    // Passes on the number as written in the page, so 12.30 reaches the price reader as "12.30"
    // and not as the result of a trip through a double.
    bool number_float(number_float_t, const string_t& texto) override { return Valor(texto); }
    bool string(string_t& v) override {
        // The flag is up only during this call. It lets Valor() tell a quoted text from a number,
        // since both arrive as strings: a numeric "unidade" is stored as empty.
        FTexto = true;
        const bool ok = Valor(v);
        FTexto = false;
        return ok;
    }
    bool binary(binary_t&) override { return Valor(std::nullopt); }
    bool start_object(std::size_t) override {
        if (FProfundidade == 0)
            RaizObjeto = true;
        // The depth is still that of the list here, so this is a new record opening. Without the
        // reset, a record lacking a price would inherit the one of the record before it.
        if (FProfundidade == 2 && FEmDados)
            FAtual = {};
        ++FProfundidade;
        return true;
    }
    bool key(string_t& chave) override {
        if (FProfundidade == 1)
            FChaveDados = chave == "dados";
        else if (FProfundidade == 3)
            FCampo = Campo(chave, FRegime);
        return true;
    }
    bool end_object() override {
        --FProfundidade;
        // The depth has already been lowered, so 2 means that a record of the list has just
        // closed. Testing Achou keeps the first of several records with the same code.
        if (FProfundidade == 2 && FEmDados && !Achou && FAtual.Codigo == FCodigo) {
            Achou = true;
            Registro.Descricao = QString::fromStdString(FAtual.Descricao);
            Registro.Unidade = QString::fromStdString(FAtual.Unidade);
            for (size_t r = 0; r < FAtual.Precos.size(); ++r) {
                TPreco preco;
                // Prices stay as text until the record matches, so those of the other records are
                // never converted. A text that cannot be read leaves the regime empty.
                if (FAtual.Precos[r] && LerPrecoPonto(*FAtual.Precos[r], preco))
                    Registro.Precos[r] = preco;
            }
        }
        return true;
    }
    bool start_array(std::size_t) override {
        if (FProfundidade == 1 && FChaveDados) {
            FEmDados = true;
            ComLista = true;
        }
        ++FProfundidade;
        // No object has opened yet when the root itself is an array, and returning false stops the
        // parser at that first bracket.
        return RaizObjeto;
    }
    bool end_array() override {
        --FProfundidade;
        // Back at depth 1, the array that closed was a direct member of the root, so later members
        // can no longer be taken for records.
        if (FProfundidade == 1)
            FEmDados = false;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    struct TAtual {
        std::string Codigo;
        std::string Descricao;
        std::string Unidade;
        std::array<std::optional<std::string>, QUANTIDADE_REGIMES> Precos;
    };

    // Um valor simples; só interessa o que está direto num registro de "dados".
    bool Valor(const std::optional<std::string>& valor) {
        if (FProfundidade == 0)
            return false; // a raiz não é um objeto
        if (FProfundidade != 3 || !FEmDados)
            return true;
        switch (FCampo) {
        case CAMPO_CODIGO:
            // The code is normalised before end_object() compares it; a null becomes an empty
            // text.
            FAtual.Codigo = valor ? NormalizadoSeNecessario(*valor) : std::string();
            break;
        case CAMPO_NOME:
        case CAMPO_DESCRICAO:
            if (FCampo == FCampoDescricao)
                FAtual.Descricao = valor && FTexto ? *valor : std::string();
            break;
        case CAMPO_UNIDADE:
            FAtual.Unidade = valor && FTexto ? *valor : std::string();
            break;
        case CAMPO_PRECO:
            // Unlike the texts, a price accepts both 12.5 and "12.5", and a null stays as no
            // value.
            FAtual.Precos[size_t(FRegime)] = valor;
            break;
        case CAMPO_OUTRO:
            break;
        }
        return true;
    }
    // "1379" chega como está; "01379", 1379 ou " 1379" passam pela regra dos códigos.
    std::string NormalizadoSeNecessario(const std::string& codigo) const {
        // Equal text needs no conversion to QString and back, which spares work on the record
        // being sought.
        if (codigo == FCodigo)
            return codigo;
        return NormalizarCodigo(QString::fromStdString(codigo)).toStdString();
    }

    std::string FCodigo;
    ECampo FCampoDescricao;
    int FProfundidade = 0;
    bool FEmDados = false;
    bool FTexto = false;
    bool FChaveDados = false;
    ECampo FCampo = CAMPO_OUTRO;
    int FRegime = 0;
    TAtual FAtual;
};

} // namespace

ELeituraPagina LerItemDaPagina(const std::string& texto, const TItemCatalogo& item,
                               TRegistroItem& registro) {
    TLeitor leitor(item);
    // The parse result comes first because Achou may already be set when the text breaks later on.
    // A sound page without the item gives SemOItem instead, which the pricing treats as an answer
    // and not as a failure. registro is touched only when the item is found.
    if (!Json::sax_parse(texto.data(), texto.data() + texto.size(), &leitor) ||
        !leitor.RaizObjeto || !leitor.ComLista)
        return ELeituraPagina::NaoEPagina;
    if (!leitor.Achou)
        return ELeituraPagina::SemOItem;
    registro = std::move(leitor.Registro);
    return ELeituraPagina::Encontrado;
}

} // namespace velquin
