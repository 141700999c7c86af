#!/usr/bin/env python3
"""Conexões mudas e ociosas contra o executável do serviço de referência, só no loopback.

Cada cenário parte o serviço num processo próprio (opcionalmente com um limite de arquivos),
mede a latência de um cliente de verdade sozinho e depois durante o ataque, e lê do /proc o
residente e os descritores abertos do serviço antes, no pico e 3 s depois do fim do ataque.
Tudo é limitado em número e em tempo e termina sozinho.

Uso:
  bench/carga_servidor_conexoes.py --binario build/release/bin/servidor-referencia \
      --dados /tmp/dados-carga [--segundos 10] [--cenario enderecos|limite|mesmo|tls|todos]
"""

import argparse
import http.client
import json
import multiprocessing
import os
import resource
import select
import socket
import ssl
import statistics
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from caminhos_api import CAMINHOS  # noqa: E402

EMAIL = "carga@exemplo.com"
SENHA = "senha da carga de conexoes"


class Servico:
    def __init__(self, binario, dados, limite_arquivos=None):
        def limitar():
            if limite_arquivos:
                resource.setrlimit(resource.RLIMIT_NOFILE, (limite_arquivos, limite_arquivos))

        senha = subprocess.run([binario, "--dados", dados, "--criar-usuario", EMAIL],
                               input=SENHA + "\n", text=True, capture_output=True)
        if senha.returncode != 0:
            sys.exit("não criou a conta: " + senha.stderr)
        self.processo = subprocess.Popen(
            [binario, "--dados", dados, "--porta", "0", "--sem-log"], stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL, text=True, preexec_fn=limitar)
        linha = self.processo.stdout.readline()
        if not linha.startswith("porta: "):
            sys.exit("o serviço não anunciou a porta")
        self.porta = int(linha.split()[1])
        self.ca = os.path.join(dados, "certificados", "ca.pem")
        self.tls = ssl.create_default_context(cafile=self.ca)

    def rss_kib(self):
        with open(f"/proc/{self.processo.pid}/status") as status:
            for linha in status:
                if linha.startswith("VmRSS:"):
                    return int(linha.split()[1])
        return -1

    def cpu_s(self):
        with open(f"/proc/{self.processo.pid}/stat") as stat:
            campos = stat.read().rsplit(")", 1)[1].split()
        return (int(campos[11]) + int(campos[12])) / os.sysconf("SC_CLK_TCK")

    def descritores(self):
        return len(os.listdir(f"/proc/{self.processo.pid}/fd"))

    def parar(self):
        self.processo.terminate()
        self.processo.wait(10)


def pedir(servico, origem, caminho, corpo, token=None, prazo=10.0):
    """Status (0 sem resposta) e milissegundos de um POST numa conexão TLS nova."""
    inicio = time.monotonic()
    conexao = http.client.HTTPSConnection("127.0.0.1", servico.porta, timeout=prazo,
                                          source_address=(origem, 0), context=servico.tls)
    cabecalhos = {"Content-Type": "application/json", "Connection": "close"}
    if token:
        cabecalhos["Authorization"] = "Bearer " + token
    try:
        conexao.request("POST", caminho, body=json.dumps(corpo), headers=cabecalhos)
        resposta = conexao.getresponse()
        resposta.read()
        status = resposta.status
    except (OSError, http.client.HTTPException):
        status = 0
    finally:
        conexao.close()
    return status, (time.monotonic() - inicio) * 1000


def entrar(servico):
    conexao = http.client.HTTPSConnection("127.0.0.1", servico.porta, context=servico.tls)
    conexao.request("POST", CAMINHOS["CAMINHO_LOGIN"],
                    body=json.dumps({"email": EMAIL, "senha": SENHA, "versao": "1.1.4"}),
                    headers={"Content-Type": "application/json"})
    return json.loads(conexao.getresponse().read())["token"]


def cliente(servico, origem, token, segundos):
    """Requisições seguidas (referências com o token) por "segundos"; status e tempos."""
    fim = time.monotonic() + segundos
    status, tempos = {}, []
    while time.monotonic() < fim:
        st, ms = pedir(servico, origem, CAMINHOS["CAMINHO_REFERENCIAS"], {}, token)
        status[st] = status.get(st, 0) + 1
        tempos.append(ms)
    return status, tempos


class Mudas(multiprocessing.Process):
    """Segura "quantas" conexões TCP de cada origem sem mandar byte nenhum, reabrindo as que o
    serviço fecha, até pararem. Num processo à parte: o cliente medido não disputa o GIL."""

    def __init__(self, porta, origens):
        super().__init__(daemon=True)
        self.porta, self.origens = porta, origens
        self.parar = multiprocessing.Event()
        self.contagem = multiprocessing.Value("l", 0)
        self.aberturas = 0

    def abrir(self, origem):
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.setblocking(False)
        s.bind((origem, 0))
        try:
            s.connect(("127.0.0.1", self.porta))
        except BlockingIOError:
            pass
        self.aberturas += 1
        self.contagem.value = self.aberturas
        return s

    def run(self):
        sondagem = select.poll()
        abertas = {}
        for origem, quantas in self.origens:
            for _ in range(quantas):
                s = self.abrir(origem)
                abertas[s.fileno()] = (s, origem)
                sondagem.register(s, select.POLLIN | select.POLLHUP | select.POLLERR)
        # Para sozinho mesmo se quem o criou morrer sem avisar.
        fim = time.monotonic() + 120
        while not self.parar.is_set() and time.monotonic() < fim:
            for fd, _ in sondagem.poll(100):
                s, origem = abertas.pop(fd)
                sondagem.unregister(fd)
                s.close()
                novo = self.abrir(origem)
                abertas[novo.fileno()] = (novo, origem)
                sondagem.register(novo, select.POLLIN | select.POLLHUP | select.POLLERR)
        for s, _ in abertas.values():
            s.close()


def amostrar(servico, parar, pico):
    while not parar.is_set():
        try:
            pico["rss"] = max(pico["rss"], servico.rss_kib())
            pico["fds"] = max(pico["fds"], servico.descritores())
        except OSError:
            pass
        time.sleep(0.1)


def percentil(v, p):
    v = sorted(v)
    return v[min(len(v) - 1, int(p * len(v)))] if v else 0.0


def resumo(status, tempos):
    total = sum(status.values())
    falhas = total - status.get(200, 0)
    return (f"{total} requisições, {falhas} sem 200 ({dict(sorted(status.items()))}), "
            f"p50 {percentil(tempos, 0.5):.1f} ms, p99 {percentil(tempos, 0.99):.1f} ms, "
            f"máx {max(tempos, default=0):.1f} ms")


def cenario(args, nome, origens, origem_cliente, limite=None, tls=False):
    servico = Servico(args.binario, args.dados, limite)
    try:
        token = entrar(servico)
        st, antes = cliente(servico, origem_cliente, token, 2)
        rss0, fds0 = servico.rss_kib(), servico.descritores()
        pico = {"rss": rss0, "fds": fds0}
        parar = threading.Event()
        amostras = threading.Thread(target=amostrar, args=(servico, parar, pico), daemon=True)
        amostras.start()
        if tls:
            ataque = Ociosas(servico, origens)
        else:
            ataque = Mudas(servico.porta, origens)
        ataque.start()
        time.sleep(1)  # as conexões se abrem
        cpu0 = servico.cpu_s()
        status, durante = cliente(servico, origem_cliente, token, args.segundos)
        cpu = servico.cpu_s() - cpu0
        ataque.parar.set()
        ataque.join()
        time.sleep(3)
        parar.set()
        amostras.join()
        rss1 = servico.rss_kib()
        quieto = statistics.median(antes)
        acima = sum(1 for ms in durante if ms > 3 * quieto)
        print(f"[{nome}] ataque {origens} limite de arquivos {limite or 'herdado'}: "
              f"{ataque.contagem.value} aberturas; CPU do serviço durante: {cpu:.1f} s em "
              f"{args.segundos:.0f} s")
        print(f"[{nome}] sozinho: {resumo(st, antes)}")
        print(f"[{nome}] durante: {resumo(status, durante)}; {acima} acima de 3x o p50 sozinho")
        print(f"[{nome}] serviço: descritores {fds0} -> pico {pico['fds']}; "
              f"RSS {rss0} -> pico {pico['rss']} -> 3 s depois {rss1} KiB")
        sys.stdout.flush()
    finally:
        servico.parar()


class Ociosas(multiprocessing.Process):
    """Abre conexões com o aperto de mão TLS completo e nenhuma requisição, e as segura até
    pararem (uma tempestade que aloca os buffers do TLS no serviço). Num processo à parte."""

    def __init__(self, servico, origens):
        super().__init__(daemon=True)
        self.porta, self.ca, self.origens = servico.porta, servico.ca, origens
        self.parar = multiprocessing.Event()
        self.contagem = multiprocessing.Value("l", 0)

    def run(self):
        tls = ssl.create_default_context(cafile=self.ca)
        abertas = []
        for origem, quantas in self.origens:
            for _ in range(quantas):
                if self.parar.is_set():
                    break
                try:
                    s = socket.create_connection(("127.0.0.1", self.porta), timeout=5,
                                                 source_address=(origem, 0))
                    abertas.append(tls.wrap_socket(s, server_hostname="127.0.0.1"))
                    self.contagem.value += 1
                except OSError:
                    pass
        self.parar.wait(30)
        for s in abertas:
            s.close()


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--binario", required=True)
    p.add_argument("--dados", required=True)
    p.add_argument("--segundos", type=float, default=10)
    p.add_argument("--cenario", default="todos",
                   choices=["enderecos", "limite", "mesmo", "tls", "todos"])
    args = p.parse_args()
    resource.setrlimit(resource.RLIMIT_NOFILE, (resource.getrlimit(resource.RLIMIT_NOFILE)[1],) * 2)
    todos = args.cenario == "todos"
    if todos or args.cenario == "enderecos":
        cenario(args, "enderecos", [(f"127.0.0.{11 + i}", 250) for i in range(9)], "127.0.0.20")
    if todos or args.cenario == "limite":
        cenario(args, "limite", [(f"127.0.0.{11 + i}", 250) for i in range(4)], "127.0.0.20",
                limite=1024)
    if todos or args.cenario == "mesmo":
        cenario(args, "mesmo", [("127.0.0.1", 300)], "127.0.0.1")
    if todos or args.cenario == "tls":
        cenario(args, "tls", [(f"127.0.0.{11 + i}", 200) for i in range(8)], "127.0.0.20",
                tls=True)


if __name__ == "__main__":
    main()
