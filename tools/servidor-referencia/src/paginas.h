#pragma once

// Páginas HTML abertas no navegador e as figuras de insumos.

#include <map>
#include <string>

namespace velquin::referencia {

std::string PaginaEsqueciSenha();
std::string PaginaNovaConta();
std::string PaginaDownload(const std::string& versao, const std::string& notas);
std::string PaginaNaoEncontrada();

// Figuras <código>.jpg da pasta, lidas para a memória na partida (só nomes de dígitos).
std::map<std::string, std::string> CarregarFiguras(const std::string& pasta);

} // namespace velquin::referencia
