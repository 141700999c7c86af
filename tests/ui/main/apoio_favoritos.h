/*
 * Builds fake favourites replies and a ready-made window for testing the favourites tabs. A test
 * calls Montar, feeds JSON made with Favorito and Lista to the local server, drives the tabs and
 * ends with Desmontar. The tab pointers are usable only between those two calls, because the tabs
 * belong to the QTabWidget.
 */
#pragma once

// Bancada dos testes das abas de favoritos: servidor HTTPS local, caixas e detalhes
// interceptados e as duas abas montadas num QTabWidget com um contexto de janela falso.

#include "apoio_grades.h"
#include "domain/caminhos_api.h"
#include "support/perfil_temporario.h"
#include "support_ui/caixas_teste.h"
#include "ui/main/aba_favoritos.h"

#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

namespace velquin::teste {

// The description is derived from the code: "123" gives "ITEM 123", stored under the key named by
// campoDescricao. estadoId is Json so that a test can also pass null.
inline Json Favorito(int id, const char* codigo, const Json& estadoId, const char* data,
                     const char* campoDescricao = "nome") {
    return Json{{"favorito_id", id},
                {"codigo", codigo},
                {campoDescricao, "ITEM " + std::string(codigo)},
                {"unidade", "KG"},
                {"preco", 1234.5},
                {"estado_id", estadoId},
                {"data_referencia", data}};
}

// The totals are not computed from dados, so one row can be sent as page 1 of 3 to exercise
// paging.
inline Json Lista(int pagina, int totalPaginas, int totalResultados, Json dados) {
    return Json{{"success", true},
                {"pagina", pagina},
                {"total_paginas", totalPaginas},
                {"total_resultados", totalResultados},
                {"dados", std::move(dados)}};
}

struct TBancadaFavoritos {
    std::unique_ptr<PerfilTemporario> Perfil;
    std::unique_ptr<ServidorHttpsTeste> Servidor;
    std::unique_ptr<CaixasDeTeste> Caixas;
    std::unique_ptr<TDetalhesAbertos> Detalhes;
    std::unique_ptr<QTabWidget> Paginas;
    TContextoFalso Contexto;
    TFavoritosUI FavInsumos;
    TFavoritosUI FavComposicoes;
    TAbaFavoritos* AbaInsumos = nullptr;
    TAbaFavoritos* AbaComposicoes = nullptr;

    void Montar() {
        Perfil = std::make_unique<PerfilTemporario>();
        Servidor = std::make_unique<ServidorHttpsTeste>();
        Servidor->Usar();
        Caixas = std::make_unique<CaixasDeTeste>();
        Detalhes = std::make_unique<TDetalhesAbertos>();
        // Contexto and both TFavoritosUI start afresh, so a second Montar inherits nothing. Dono
        // must be filled in before the tabs receive the context.
        Contexto = TContextoFalso();
        Paginas = std::make_unique<QTabWidget>();
        Paginas->resize(1000, 600);
        // Occupies index 0, so that setCurrentIndex(1) below moves to another page.
        Paginas->addTab(new QWidget, QStringLiteral("Insumos"));
        Contexto.Dono = Paginas.get();
        FavInsumos = TFavoritosUI();
        FavComposicoes = TFavoritosUI();
        AbaInsumos = new TAbaFavoritos(FavInsumos, QStringLiteral("Insumos favoritos"),
                                       QStringLiteral("insumo"), Paginas.get(), Contexto);
        AbaComposicoes = new TAbaFavoritos(FavComposicoes, QStringLiteral("Composições favoritas"),
                                           QStringLiteral("composicao"), Paginas.get(), Contexto);
        Paginas->setCurrentIndex(1);
        Paginas->show();
    }

    // Releases in the reverse order of Montar, so the widgets go before the server and profile
    // they were built on.
    void Desmontar() {
        Paginas.reset(); // leva as abas junto
        Detalhes.reset();
        Caixas.reset();
        Servidor.reset();
        Perfil.reset();
    }

    // Primeira página da aba de insumos, como ao mostrá-la.
    void MostrarInsumos(const Json& lista) {
        // The reply is registered before Mostrada, so it is ready when the tab asks for its list.
        Servidor->Responder(CAMINHO_FAVORITOS_LISTAR_INSUMOS, Ok(lista));
        AbaInsumos->Mostrada();
    }

    // visualRect works in viewport coordinates, so send clicks at this point to grade->viewport(),
    // not to the grid itself.
    static QPoint Centro(QTableView* grade, int linha, int coluna) {
        return grade->visualRect(grade->model()->index(linha, coluna)).center();
    }
};

} // namespace velquin::teste
