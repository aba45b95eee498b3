/*
 * Compares two failing runs byte for byte, building the error line and the JSON object from one
 * ExpectedFailure, so that the wording on the two streams cannot drift apart.
 */
#include "failure_check.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "run_cli.h"

void expect_failure(const std::vector<std::string>& args, const std::string& input, const ExpectedFailure& failure) {
    const std::string line = "deadlock-cli: " + failure.error + "\n";

    const CliRun text = run_cli(args, input);
    EXPECT_EQ(text.status, failure.status);
    EXPECT_EQ(text.out, "");
    EXPECT_EQ(text.err, line);

    std::vector<std::string> with_json{"--json"};
    with_json.insert(with_json.end(), args.begin(), args.end());
    const CliRun run = run_cli(with_json, input);
    EXPECT_EQ(run.status, failure.status);
    EXPECT_EQ(run.err, line);
    // Fatal, because back() below needs a non-empty output. It leaves only this function, so a
    // caller's loop goes on to its next case.
    ASSERT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    EXPECT_EQ(run.out.back(), '\n');
    // ordered_json keeps the order of insertion, so the order of the keys is checked too, not just
    // their values.
    nlohmann::ordered_json expected = {{"erro", failure.error}, {"motivo", failure.reason}};
    if (!failure.key_name.empty()) expected["chave"] = failure.key_name;
    if (failure.line > 0) expected["linha"] = failure.line;
    if (failure.column > 0) expected["coluna"] = failure.column;
    if (!failure.label.empty()) expected["rotulo"] = failure.label;
    EXPECT_EQ(run.out, expected.dump() + "\n");
}
