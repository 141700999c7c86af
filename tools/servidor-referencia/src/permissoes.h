#pragma once

// Arquivos com dados de contas (hashes, sais, sessões, favoritos, falhas de login) só para o
// dono, qualquer que seja a umask: pastas 0700, arquivos 0600.

#include <string>

namespace velquin::referencia {

// Cria a pasta (e as que faltam no caminho); a última, quando criada aqui, fica 0700. Uma
// pasta que já existia fica como está: quem a deu escolheu as permissões dela.
void CriarPastaPrivada(const std::string& pasta);

// Deixa o banco SQLite e os arquivos dele (-wal, -shm, -journal) em 0600: cria o banco vazio
// se falta (o SQLite dá aos arquivos auxiliares as permissões do banco) e aperta os que já
// existiam mais abertos (de uma versão anterior). Lança std::runtime_error se falhar.
void PrepararBancoPrivado(const std::string& banco);

} // namespace velquin::referencia
