#include "failure_check.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "run_cli.h"

void expect_failure(const std::vector<std::string>& args, const std::string& entrada, const ExpectedFailure& falha) {
    const std::string linha = "deadlock-cli: " + falha.erro + "\n";

    const CliRun texto = run_cli(args, entrada);
    EXPECT_EQ(texto.status, falha.status);
    EXPECT_EQ(texto.out, "");
    EXPECT_EQ(texto.err, linha);

    std::vector<std::string> com_json{"--json"};
    com_json.insert(com_json.end(), args.begin(), args.end());
    const CliRun run = run_cli(com_json, entrada);
    EXPECT_EQ(run.status, falha.status);
    EXPECT_EQ(run.err, linha);
    ASSERT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    EXPECT_EQ(run.out.back(), '\n');
    nlohmann::ordered_json esperado = {{"erro", falha.erro}, {"motivo", falha.motivo}};
    if (!falha.chave.empty()) esperado["chave"] = falha.chave;
    if (falha.linha > 0) esperado["linha"] = falha.linha;
    if (falha.coluna > 0) esperado["coluna"] = falha.coluna;
    if (!falha.rotulo.empty()) esperado["rotulo"] = falha.rotulo;
    EXPECT_EQ(run.out, esperado.dump() + "\n");
}
