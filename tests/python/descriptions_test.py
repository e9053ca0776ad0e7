"""Each operation's description is read as every interface's (the DLL's, the runner's, the
server's, the Python method's): it promises only the result the table gives."""
import ast
import importlib.util
import os
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
_spec = importlib.util.spec_from_file_location(
    "operation_reference", os.path.join(ROOT, "scripts", "operation-reference.py"))
reference = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(reference)


def op(result):
    return {"name": "Example", "result": result, "parameters": []}


class DescriptionsTest(unittest.TestCase):
    def test_a_description_is_held_to_its_result(self):
        cases = [
            # (the table's result, the description, a fault expected)
            ("QwVoid", "Sends the message; true when the client took the message.", True),
            ("QwVoid", "Writes the file and returns the number of lines written.", True),
            ("QwVoid", "Tells whether the window is open.", True),
            ("QwVoid", "Posts WM_CLOSE; returns at once.", False),
            ("QwVoid", "Returns within the popup bound when no popup shows.", False),
            ("QwTruth", "Asks the client for the name.", True),
            ("QwTruth", "True when its answer holds the words.", False),
            ("QwWindow", "The first compose window.", True),
            ("QwWindow", "The first compose window, or none.", False),
            ("QwText", "The sender; true when there is one.", True),
            ("QwNumber", "The items in the list.", False),
            ("QwText", "", True),
        ]
        for result, description, faulty in cases:
            with self.subTest(result=result, description=description):
                self.assertEqual(bool(reference.description_faults(op(result), description)), faulty)

    def test_every_operation_promises_only_what_it_gives(self):
        headers = reference.header_lines(ROOT)
        c_lines = reference.read(os.path.join(ROOT, "include", "quenwick.h")).splitlines()
        faults = []
        for o in reference.table(ROOT):
            faults += reference.description_faults(
                o, reference.describe(o["name"], o["call"], headers, c_lines))
        self.assertEqual(faults, [])

    def test_every_method_says_what_it_returns_as_its_annotation_does(self):
        returns = {"None": "Returns None", "int": "Returns an int", "bool": "Returns True or False",
                   "Window": "Returns a Window", "str": "Returns ", "List[str]": "Returns a list of str",
                   "List[ChildWindow]": "Returns a list of ChildWindow"}
        path = os.path.join(ROOT, "clients", "python", "quenwick", "_operations.py")
        with open(path, encoding="utf-8") as f:
            module = ast.parse(f.read())
        methods = [n for c in module.body if isinstance(c, ast.ClassDef) and c.name == "Operations"
                   for n in c.body if isinstance(n, ast.FunctionDef) and not n.name.startswith("_")]
        self.assertGreater(len(methods), 100)
        for method in methods:
            with self.subTest(method.name):
                doc = ast.get_docstring(method)
                annotation = ast.unparse(method.returns)
                self.assertIn(returns[annotation], doc)
                if annotation == "str":
                    self.assertRegex(doc, r"Returns (a str|the text it leaves in `\w+` \(a str\))\.")
                if annotation == "None":
                    # A method that gives nothing promises no value in its description.
                    self.assertNotRegex(doc, r"(?i)\btrue when\b")


if __name__ == "__main__":
    unittest.main()
