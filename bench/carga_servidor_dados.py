#!/usr/bin/python3
"""Serviço de referência em 127.0.0.1, numa pasta temporária, com laços limitados:

- busca: total de achados de pesquisas acentuadas digitadas em NFC e em NFD;
- favoritos: uma conta marcando FAVORITOS (20 000) contextos distintos numa conexão mantida
  (tempo, aceitos, recusados); depois a página de 100 da lista (com e sem pesquisa) contra o
  piso da mesma POST recusada antes da lista (limite 0), intercaladas; e oito listas ao mesmo
  tempo com a pesquisa de outra conta no meio;
- contas: 30 execuções de `--criar-usuario` enquanto quatro conexões marcam e removem
  favoritos sem parar (falhas da ferramenta).

Uso: bench/carga_servidor_dados.py [--servidor build/release/bin/servidor-referencia]
                                    [--favoritos 20000] [busca] [favoritos] [contas]
Para antes e depois, rode com o executável de cada versão.
"""

import argparse
import http.client
import json
import os
import shutil
import sqlite3
import ssl
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from caminhos_api import CAMINHOS  # noqa: E402

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Cliente:
    """Uma conexão TLS mantida; reabre quando o serviço fecha (100 requisições por conexão)."""

    def __init__(self, porta, contexto):
        self.porta, self.contexto, self.conexao = porta, contexto, None

    def post(self, caminho, corpo, token=None):
        for _ in range(3):
            try:
                if self.conexao is None:
                    self.conexao = http.client.HTTPSConnection(
                        "127.0.0.1", self.porta, context=self.contexto, timeout=60)
                cabecalhos = {"Content-Type": "application/json", "Accept": "application/json"}
                if token:
                    cabecalhos["Authorization"] = "Bearer " + token
                self.conexao.request("POST", caminho, body=json.dumps(corpo).encode(),
                                     headers=cabecalhos)
                r = self.conexao.getresponse()
                corpo_resposta = r.read()
                if (r.getheader("Connection") or "").lower() == "close":
                    self.fechar()
                return r.status, json.loads(corpo_resposta)
            except (http.client.HTTPException, OSError):
                self.fechar()
        raise RuntimeError("o serviço não respondeu a " + caminho)

    def fechar(self):
        if self.conexao:
            self.conexao.close()
        self.conexao = None


class Servico:
    def __init__(self, executavel):
        self.executavel = executavel
        self.pasta = tempfile.mkdtemp(prefix="carga-servidor-dados-")
        self.saida = open(os.path.join(self.pasta, "porta"), "w+")
        self.processo = subprocess.Popen(
            [executavel, "--dados", self.pasta, "--porta", "0", "--sem-log"],
            stdout=self.saida, stderr=subprocess.DEVNULL)
        limite = time.time() + 300  # a primeira partida importa o catálogo
        while time.time() < limite:
            self.saida.seek(0)
            linha = self.saida.read()
            if linha.startswith("porta: "):
                self.porta = int(linha.split()[1])
                break
            if self.processo.poll() is not None:
                raise RuntimeError("o serviço terminou antes de escutar")
            time.sleep(0.1)
        else:
            raise RuntimeError("o serviço não escutou em 300 s")
        self.contexto = ssl.create_default_context(
            cafile=os.path.join(self.pasta, "certificados", "ca.pem"))

    def cliente(self):
        return Cliente(self.porta, self.contexto)

    def criar_conta(self, email, senha):
        return subprocess.run([self.executavel, "--dados", self.pasta, "--criar-usuario", email],
                              input=senha + "\n", capture_output=True, text=True)

    def entrar(self, email, senha="senha da carga"):
        criada = self.criar_conta(email, senha)
        if criada.returncode != 0:
            raise RuntimeError(criada.stderr)
        status, r = self.cliente().post(CAMINHOS["CAMINHO_LOGIN"],
                                        {"email": email, "senha": senha, "versao": "1.1.4"})
        if status != 200:
            raise RuntimeError(r.get("message"))
        return r["token"]

    def codigos_insumos(self, quantos):
        with sqlite3.connect(os.path.join(self.pasta, "catalogo.db")) as db:
            return [c for (c,) in db.execute(
                "SELECT DISTINCT codigo FROM itens WHERE tipo = 'I' ORDER BY codigo LIMIT ?",
                (quantos,))]

    def encerrar(self):
        self.processo.terminate()
        self.processo.wait()
        self.saida.close()
        shutil.rmtree(self.pasta, ignore_errors=True)


def medir_busca(s):
    token, c = s.entrar("busca@exemplo.com"), s.cliente()
    for texto in ["água", "tubulação", "aço", "cerâmica"]:
        for estado, referencia in [("PE", "2024-10-01"), ("SP", "2021-12-01")]:
            totais = {}
            for forma in ("NFC", "NFD"):
                _, r = c.post(CAMINHOS["CAMINHO_INSUMOS"],
                              {"nome": unicodedata.normalize(forma, texto), "estado": estado,
                               "pagina": 1, "limite": 100, "regime": "TODOS", "detail": False,
                               "data_ref": referencia}, token)
                totais[forma] = (r.get("total_resultados"), [d["codigo"] for d in r["dados"]])
            print(f"busca {texto!r} {estado} {referencia}: NFC {totais['NFC'][0]}, NFD "
                  f"{totais['NFD'][0]}; primeira página igual: {totais['NFC'] == totais['NFD']}")


def medir_favoritos(s, quantos):
    token, outro = s.entrar("favoritos@exemplo.com"), s.entrar("outra@exemplo.com")
    codigos = s.codigos_insumos(quantos)
    contextos = [(codigo, estado, referencia) for estado in range(1, 29)
                 for referencia in ["", "2024-10-01", "2021-12-01"] for codigo in codigos]
    c, inicio, status, recusa = s.cliente(), time.time(), {}, None
    for codigo, estado, referencia in contextos[:quantos]:
        st, r = c.post(CAMINHOS["CAMINHO_FAVORITOS_ADICIONAR"],
                       {"tipo": "insumo", "item_id": codigo, "estado_id": estado,
                        "data_referencia": referencia}, token)
        status[st] = status.get(st, 0) + 1
        if st != 200 and recusa is None:
            recusa = r.get("message")
    print(f"favoritos: {quantos} marcados em {time.time() - inicio:.1f} s; status {status}; "
          f"recusa: {recusa}")

    lista = {"data_referencia": "", "regime": "DESONERADO", "pesquisa": "", "pagina": 5,
             "limite": 100, "contexto_nao_definido": False}
    medidas = {"página": dict(lista), "página com pesquisa": dict(lista, pesquisa="cimento"),
               "piso (limite 0)": dict(lista, limite=0)}
    tempos = {nome: [] for nome in medidas}
    for rodada in range(20):
        ordem = list(medidas) if rodada % 2 == 0 else list(reversed(medidas))
        for nome in ordem:
            t = time.perf_counter()
            st, r = c.post(CAMINHOS["CAMINHO_FAVORITOS_LISTAR_INSUMOS"], medidas[nome], token)
            tempos[nome].append((time.perf_counter() - t) * 1000)
            if nome == "página" and rodada == 0:
                print(f"lista: status {st}, total {r.get('total_resultados')}, "
                      f"{len(r.get('dados', []))} itens")
    for nome, ms in tempos.items():
        print(f"{nome}: mediana {statistics.median(ms):.2f} ms, máx {max(ms):.2f} ms")

    duracoes = {}

    def listar(i):
        t = time.perf_counter()
        s.cliente().post(CAMINHOS["CAMINHO_FAVORITOS_LISTAR_INSUMOS"], dict(lista, pagina=1 + i),
                         token)
        duracoes[i] = (time.perf_counter() - t) * 1000

    threads = [threading.Thread(target=listar, args=(i,)) for i in range(8)]
    pesquisa = {"nome": "cimento", "estado": "PE", "pagina": 1, "limite": 20, "regime": "TODOS",
                "detail": False, "data_ref": "2024-10-01"}
    for t in threads:
        t.start()
    t = time.perf_counter()
    s.cliente().post(CAMINHOS["CAMINHO_INSUMOS"], pesquisa, outro)
    pesquisa_ms = (time.perf_counter() - t) * 1000
    for t in threads:
        t.join()
    print(f"8 listas ao mesmo tempo: a mais lenta {max(duracoes.values()):.1f} ms; pesquisa de "
          f"outra conta no meio delas: {pesquisa_ms:.1f} ms")


def medir_contas(s):
    token = s.entrar("escritor@exemplo.com")
    codigos = s.codigos_insumos(900)
    parar, escritas = threading.Event(), [0]

    def escrever(k):
        c, i = s.cliente(), 0
        while not parar.is_set():
            codigo = codigos[(i * 4 + k) % len(codigos)]
            i += 1
            st, r = c.post(CAMINHOS["CAMINHO_FAVORITOS_ADICIONAR"],
                           {"tipo": "insumo", "item_id": codigo, "estado_id": 16,
                            "data_referencia": ""}, token)
            if st == 200:
                c.post(CAMINHOS["CAMINHO_FAVORITOS_REMOVER"],
                       {"tipo": "insumo", "favorito_id": r["favorito_id"]}, token)
            escritas[0] += 2

    threads = [threading.Thread(target=escrever, args=(k,)) for k in range(4)]
    for t in threads:
        t.start()
    time.sleep(0.5)
    falhas = []
    for n in range(30):
        p = s.criar_conta(f"ferramenta{n}@exemplo.com", "senha")
        if p.returncode != 0:
            falhas.append(p.stderr.strip())
    parar.set()
    for t in threads:
        t.join()
    print(f"contas: 30 criadas pela ferramenta durante {escritas[0]} escritas de favoritos; "
          f"{len(falhas)} falharam{': ' + falhas[0] if falhas else ''}")


def main():
    argumentos = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    argumentos.add_argument("--servidor",
                            default=os.path.join(RAIZ, "build/release/bin/servidor-referencia"))
    argumentos.add_argument("--favoritos", type=int, default=20000)
    argumentos.add_argument("medidas", nargs="*", default=["busca", "favoritos", "contas"])
    a = argumentos.parse_args()
    s = Servico(a.servidor)
    try:
        if "busca" in a.medidas:
            medir_busca(s)
        if "favoritos" in a.medidas:
            medir_favoritos(s, a.favoritos)
        if "contas" in a.medidas:
            medir_contas(s)
    finally:
        s.encerrar()
    return 0


if __name__ == "__main__":
    sys.exit(main())
