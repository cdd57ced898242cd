// The formula evaluator behind rule grading and the made-to-measure records:
// a typed formula over size-table row names becomes a token list, then an
// evaluation (postfix) list whose variable tokens the caller fills with the
// values of one size before each evaluation.
//
// Texts are byte strings in the program's 8-bit code page (GBK); the square
// root sign is the two bytes A1 CC.
#pragma once

#include <list>
#include <string>
#include <vector>

// Token kinds.
enum : int {
    EXPR_OPERATOR = 1,   // operator, parenthesis or function
    EXPR_VARIABLE = 2,   // a name whose value the caller writes in
    EXPR_LENGTH = 3,     // a literal read as a length in the display unit
    EXPR_NUMBER = 4,     // a plain number, or a value computed while evaluating
};

// Operator codes of EXPR_OPERATOR tokens. 1..8 take two operands, 64 and up
// take the one operand that follows them; angles are in degrees.
enum : int {
    EXPR_ADD = 1, EXPR_SUB = 2, EXPR_MUL = 4, EXPR_DIV = 8,
    EXPR_OPEN = 16, EXPR_CLOSE = 32,
    EXPR_SQRT = 64, EXPR_SIN = 128, EXPR_COS = 256, EXPR_TG = 512, EXPR_CTG = 1024,
    EXPR_ARCSIN = 2048, EXPR_ARCCOS = 4096, EXPR_ARCTG = 8192, EXPR_ARCCTG = 0x4000,
};

// Error codes of CExprEvaluator::error.
enum : int {
    EXPR_OK = 0,
    EXPR_ERR_FULL = 1,           // a stack is full, or the text is too long to scan
    EXPR_ERR_IRREDUCIBLE = 2,    // an operator without its operands
    EXPR_ERR_UNOPENED = 3,       // ")" without "("
    EXPR_ERR_INCOMPLETE = 4,     // ends with an operator, "(" never closed, or empty
    EXPR_ERR_DIVISION = 5,       // divisor (or cos for tg, sin for ctg) near 0, or overflow
    EXPR_ERR_NEGATIVE_ROOT = 6,
    EXPR_ERR_ARCSIN = 7,         // |x| above 1
    EXPR_ERR_ARCCOS = 8,         // |x| above 1 for arccos, |x| near 0 for arcctg
    EXPR_ERR_SYNTAX = 9,         // unknown character or name, or "!"
};

struct CExprToken {
    int kind = EXPR_OPERATOR;
    int code = 0;          // operator code for EXPR_OPERATOR, else 0
    int unit = -1;         // display unit a variable was read with, else -1
    int precision = -1;    // display precision a variable was read with, else -1
    double value = 0.0;    // model units for lengths, or a plain number
    int reserved1 = 0;
    int reserved2 = 0;
    std::string text;
    int index = -1;        // position in the token list, set by the kind inference
    int dimension = 0;     // length exponent, used by the kind inference

    void Reset() { *this = CExprToken(); }
    // Values compare within 0.0001; every other field exactly.
    bool operator==(const CExprToken& other) const;
};

using CExprTokenList = std::list<CExprToken>;

// Where a variable name first occurs in the formula text.
struct CExprNameRef {
    std::string name;
    int position = -1;

    friend bool operator==(const CExprNameRef&, const CExprNameRef&) = default;
};

class CExprEvaluator {
public:
    // Capacities of the conversion stacks; a formula needing more fails with
    // EXPR_ERR_FULL.
    static constexpr int kOperatorStackSize = 100;
    static constexpr int kOutputStackSize = 200;
    // The scanner counts positions in 16 bits.
    static constexpr std::size_t kMaxExpressionLength = 65535;

    CExprEvaluator() { Reset(); }

    // Back to an empty formula with the default settings; units per mm stays.
    void Reset();

    // Tokenizes on first use; true when no error is recorded.
    bool IsValid();
    // Scans the expression, checks the names, decides which literals are
    // lengths, gives literals their values and converts to evaluation order.
    void Tokenize();
    // Token list to evaluation list. Callers that build the token list
    // themselves call this directly; their literals carry their values.
    void Parse();
    // Tokenizes on first use, then evaluates the evaluation list with the
    // values its variable tokens hold now. 0 on an error.
    double Evaluate();

    // Settings the caller writes before the first IsValid or Evaluate.
    int mode = 0;
    int nameSelector = 1;   // 1: names of lengthNames, result a length; 2: numberNames, a number
    int unitsPerMM = 100;
    int unit = -1;          // display unit for length literals
    int precision = -1;
    std::string expression;
    std::vector<std::string> lengthNames;   // the first name list (size-table rows)
    std::vector<std::string> numberNames;   // the second name list

    CExprTokenList tokens;       // text order
    CExprTokenList evaluation;   // evaluation order; variable values are written here
    int error = EXPR_OK;

private:
    enum class Scan { Nothing, End, Bang, Number, Variable, Function, Operator };

    bool ScanTokens();
    void CollectNameRefs();
    Scan NextToken();
    bool MatchNameRef();
    bool MatchFunction();
    bool MatchOperator();
    bool MatchName();
    void ReadNumber();
    bool IsKnownName(const std::string& name) const;
    void AppendScanned();
    bool CheckVariableNames();
    void AssignLiteralValues();

    bool PushOperator(const CExprToken& t);
    bool PushOutput(const CExprToken& t);
    bool ConvertClosingParenthesis();
    void ConvertOperator(const CExprToken& t);
    void FinishConversion();

    double EvaluatePostfix();
    double ReduceRemainder(const CExprTokenList& rest);
    CExprToken ApplyOperator(int code, double a, double b);
    CExprToken ApplyFunction(int code, double x);
    void Fail(int code);

    std::size_t m_scanPos = 0;
    CExprToken m_current;
    std::list<CExprNameRef> m_nameRefs;
    std::vector<CExprToken> m_operatorStack;
    std::vector<CExprToken> m_outputStack;
};
